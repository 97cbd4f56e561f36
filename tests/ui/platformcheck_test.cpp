// The look for a platform plugin before QApplication: each platform found by its metadata,
// whatever its plugin's file is called.
#include "platformcheck.h"
#include "tempfolder.h"

#include <QLibraryInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quorbin {
namespace {

namespace fs = std::filesystem;

struct PluginCase {
    const char* what;
    const char* platform;
    // The extra plugin folder's files: each a copy of `from` ("unusual": the test plugin that
    // offers "quorbintest"; otherwise the name of one of Qt's platform plugins) named `as`.
    std::vector<std::pair<const char*, const char*>> files;
    const char* expected;    // "" when the platform is found, or a part of the line said instead
    const char* listed = ""; // a platform that the line lists as installed

    friend void PrintTo(const PluginCase& c, std::ostream* out) { *out << c.what; }
};

fs::path pluginFile(const std::string& from)
{
    if (from == "unusual")
        return QUORBIN_UNUSUAL_PLATFORM;
    return QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libq" + from + ".so";
}

class PlatformPlugins : public ::testing::TestWithParam<PluginCase> {};

TEST_P(PlatformPlugins, AreFoundByWhatTheyOffer)
{
    const PluginCase& c = GetParam();
    const test::TempFolder folder;
    for (const auto& [from, as] : c.files)
        fs::copy_file(pluginFile(from), folder.path() / as);
    std::string platform = c.platform;
    std::string path = folder.path().string();
    std::string program = "quorbin";
    std::string platformOption = "-platform";
    std::string pathOption = "-platformpluginpath";
    std::vector<char*> argv{program.data(),    platformOption.data(), platform.data(),
                            pathOption.data(), path.data(),           nullptr};
    const std::string missing = missingPlatform(int(argv.size()) - 1, argv.data());
    if (*c.expected == '\0')
        EXPECT_EQ(missing, "");
    else
        EXPECT_NE(missing.find(c.expected), std::string::npos) << missing;
    if (*c.listed != '\0') {
        const std::size_t list = missing.find("(platforms installed: ");
        ASSERT_NE(list, std::string::npos) << missing;
        EXPECT_NE(missing.find(c.listed, list), std::string::npos) << missing;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Check, PlatformPlugins,
    ::testing::Values(PluginCase{"named_as_qt_names_its_own", "quorbintest", {{"unusual", "libqquorbintest.so"}}, ""},
                      PluginCase{"under_a_name_of_its_own", "quorbintest", {{"unusual", "libquorbin-unusual.so"}}, ""},
                      // A file of the conventional name that offers another platform does not count.
                      PluginCase{"conventional_name_other_platform",
                                 "quorbintest",
                                 {{"minimal", "libqquorbintest.so"}},
                                 "no Qt platform plugin \"quorbintest\""},
                      // What is installed is listed in full, the unusual plugin's platform too.
                      PluginCase{"missing_lists_every_platform",
                                 "nosuch",
                                 {{"unusual", "libquorbin-unusual.so"}},
                                 "no Qt platform plugin \"nosuch\"",
                                 "quorbintest"},
                      PluginCase{"offscreen_from_qt", "offscreen", {}, ""},
                      PluginCase{
                          "missing_lists_qt_own", "nosuch", {}, "no Qt platform plugin \"nosuch\"", "offscreen"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace quorbin
