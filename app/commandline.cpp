// The game's command line.
#include "commandline.h"

#include "controltable.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace quorbin {

namespace {

// Both passes over the command line call this, so the early look for the two answers and the later
// refusal know the same options.
void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QString::fromUtf8(WindowTitle)
                                     + QStringLiteral("\n\nA dice game for one player in one window: five dice, up to "
                                                      "three throws a turn, thirteen categories, against a target "
                                                      "score or the computer.\nIt also takes the options of every Qt "
                                                      "program, such as -platform and -display; see quorbin(6)."));
    // Qt's own --help-all would need Qt's options, known only once a window could be opened.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")});
    parser.addVersionOption();
}

void print(const QString& text, std::FILE* to)
{
    // The length written is that of the converted bytes, since one character may take several in
    // the local encoding.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

int answerHelpOrVersion(int argc, char** argv)
{
    QStringList arguments;
    // argv[0] goes in too: parse() takes the first entry as the program's name and skips it.
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    QCommandLineParser parser;
    describe(parser);
    // Qt's own options are not known yet, and are no fault here: only the two answers are looked for.
    parser.parse(arguments);
    if (!parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("version")))
        return -1;
    // Made only on the path that answers, and gone on return: a process may hold one application
    // object at a time, and main() builds its own QApplication after a -1.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorbin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORBIN_VERSION));
    // With both options given, the help wins.
    if (parser.isSet(QStringLiteral("help")))
        print(parser.helpText(), stdout);
    else
        print(QStringLiteral("quorbin " QUORBIN_VERSION "\n"), stdout);
    return 0;
}

int refuseUnknown()
{
    QCommandLineParser parser;
    describe(parser);
    // Stays empty when all is known. For "quorbin foo" parse() succeeds, foo is left as a
    // positional argument, and the result is 2; an unknown option is reported ahead of such an
    // argument.
    QString problem;
    if (!parser.parse(QCoreApplication::arguments()))
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst());
    if (problem.isEmpty())
        return -1;
    print(QStringLiteral("quorbin: %1\nTry 'quorbin --help' for more information.\n").arg(problem), stderr);
    return 2;
}

} // namespace quorbin
