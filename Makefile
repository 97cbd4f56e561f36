# The two commands a player or a developer types: `make run` and `make test`.
# `make run` installs what setup/player-packages.txt lists and builds the game alone; `make test`
# and the other developers' targets install setup/developer-packages.txt too and build the tests.
# SAN=1 builds and tests everything under AddressSanitizer and UndefinedBehaviorSanitizer, in build-san/.
SAN ?=
BUILD_DIR ?= $(if $(SAN),build-san,build)
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# WERROR=ON turns warnings into errors (CI does).
WERROR ?= OFF

PACKAGES = setup/player-packages.txt
# A target that needs the tests or the benchmarks turns them on. The others leave a configured
# build as it is, so that `make run` after `make test` keeps the tests; a new build has neither.
NEW_BUILD = $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,OFF)
TESTING = $(NEW_BUILD)
BENCHMARKS = $(NEW_BUILD)
web web-run test bench tidy: PACKAGES += setup/web-packages.txt
test package lintian lintian-built reproducible bench fuzz format format-check lint tidy clean-root clean-root-package desktop-root: PACKAGES += setup/developer-packages.txt
format format-check lint: PACKAGES += setup/lint-packages.txt
test tidy: TESTING = ON
bench tidy: BENCHMARKS = ON

.PHONY: all setup js-checks format-release configure build run web web-run web-checks test package lintian lintian-built reproducible bench fuzz format format-check lint tidy screenshots golden traces clean-root clean-root-package desktop-root clean

all: build

setup:
	@bash setup/install-deps.sh $(PACKAGES)

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) \
	    $(if $(TESTING),-DBUILD_TESTING=$(TESTING)) $(if $(BENCHMARKS),-DQUORBIN_BENCHMARKS=$(BENCHMARKS)) \
	    -DQUORBIN_SANITIZE=$(if $(SAN),ON,OFF) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/quorbin

# The web edition: game/ and the state line compiled to WebAssembly by emcc, and the static
# folder $(BUILD_DIR)/web that any web server serves. emcc's optimizer finds Debian's acorn with
# NODE_PATH where another Node.js than Debian's comes first on the PATH.
WEB_CORE_DIR = $(BUILD_DIR)/web-core
WEB_DIR = $(BUILD_DIR)/web
WEB_PORT ?= 8776
WEB_HOST ?= 127.0.0.1
# The manifest's icons are drawn by the desktop build's render-icon, from the same shapes.
web: configure
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEB_CORE_DIR) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_CORE_DIR) -j $(JOBS)
	@cmake --build $(BUILD_DIR) --target web-icons -j $(JOBS)
	@bash web/assemble.sh $(WEB_CORE_DIR) $(BUILD_DIR)/assets/web-icons $(WEB_DIR)
# tools/webserve.py: each file with its precompressed copy where the browser takes it, revalidated
# on every load; on WEB_HOST (127.0.0.1 unless given) and WEB_PORT.
web-run: web
	@/usr/bin/python3 tools/webserve.py $(WEB_DIR) $(WEB_PORT) $(WEB_HOST)

# Under the sanitizers any finding, a leak included, fails the test.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The web checks' axe-core and puppeteer-core from npm, pinned by tests/web/package-lock.json, in $(BUILD_DIR)/web-checks.
web-checks: PACKAGES += setup/web-packages.txt
web-checks: setup
	@bash setup/install-pinned.sh tests/web $(BUILD_DIR)/web-checks "the web checks' axe-core and puppeteer-core"

test: build web web-checks
	$(if $(SAN),$(SAN_ENV)) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The Debian packages of debian/, built by dpkg-buildpackage from a copy of the tree; the .deb
# files, the .buildinfo and the .changes land in $(PACKAGE_DIR). lintian checks them (no error and
# no warning allowed; pedantic tags shown), and reproducible builds them twice from two directories
# by two builders (DEBEMAIL, DEBFULLNAME) and compares the two sets byte for byte; it leaves the
# first build's files in $(PACKAGE_DIR), where lintian-built checks them without building again.
PACKAGE_DIR ?= build/deb
# The game has no public address yet, so its metainfo has no homepage, which Debian 13's appstreamcli
# fails and its lintian then warns of (appstream-metadata-validation-failed, a tag that Debian 12's
# lintian does not have). That tag is left out where lintian has it: the installed tree's test
# (tests/system/installed-game.sh) validates the same metainfo and fails on any other finding.
LINTIAN_APPSTREAM_TAG = appstream-metadata-validation-failed
LINTIAN_SUPPRESS = $(if $(wildcard /usr/share/lintian/tags/a/$(LINTIAN_APPSTREAM_TAG).tag),--suppress-tags $(LINTIAN_APPSTREAM_TAG))
LINTIAN = lintian --fail-on error,warning --pedantic --display-info $(LINTIAN_SUPPRESS) $(PACKAGE_DIR)/quorbin_*.changes
package: setup
	@JOBS=$(JOBS) bash packaging/build-package.sh $(PACKAGE_DIR)
lintian: package
	$(LINTIAN)
lintian-built: setup
	$(LINTIAN)
reproducible: setup
	@JOBS=$(JOBS) bash packaging/check-reproducible.sh HEAD $(PACKAGE_DIR)

# The performance figures against the baseline window.
# Then the web edition's first frame against a plain page, and the bytes it loads, in Chromium;
# a burst of 500 connections to webserve.py, beside nginx; and the page's start in Firefox ESR and
# WebKitGTK against the same plain page. A goal not met fails the target, once all have run.
# Lighthouse from npm, pinned by bench/lighthouse/package-lock.json, in $(BUILD_DIR)/lighthouse.
bench: build web web-checks
	@bash setup/install-pinned.sh bench/lighthouse $(BUILD_DIR)/lighthouse "the web bench's Lighthouse"
	@status=0; ./$(BUILD_DIR)/bench-run $(BUILD_DIR) || status=$$?; \
	    /usr/bin/python3 -B bench/web_bench.py tools $(WEB_DIR) || status=$$?; \
	    /usr/bin/python3 -B bench/serve_bench.py tools $(WEB_DIR) || status=$$?; \
	    /usr/bin/python3 -B bench/lighthouse_bench.py tools $(WEB_DIR) $(BUILD_DIR)/lighthouse || status=$$?; \
	    /usr/bin/python3 -B bench/engines_bench.py tools $(WEB_DIR) $(BUILD_DIR)/web-checks/node_modules || status=$$?; \
	    exit $$status

# The fuzzers, FUZZ_SECONDS each: of the game core, then of the driver's scripts on the real
# window (seeded with the recorded scripts and fuzz/script-seeds); what they find lands in
# build-fuzz/findings/. After the core's fuzzer, its corpus must still win a game in each mode.
FUZZ_SECONDS ?= 60
fuzz: setup
	@cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/corpus build-fuzz/script-corpus build-fuzz/findings
	@./build-fuzz/write_seeds build-fuzz/corpus
	@cp tests/traces/*.txt tests/golden/*.txt fuzz/script-seeds/*.txt build-fuzz/script-corpus/
	./build-fuzz/core_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/findings/ build-fuzz/corpus
	./build-fuzz/won_games build-fuzz/corpus
	QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp:print_suppressions=0 \
	    ./build-fuzz/script_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -dict=fuzz/script.dict \
	    -artifact_prefix=build-fuzz/findings/script- build-fuzz/script-corpus

# The layout of the code: C++ by clang-format (.clang-format), Python by black (pyproject.toml),
# JavaScript by prettier (.prettierrc.json); lint: Python by flake8 (.flake8), JavaScript by eslint
# (eslint.config.mjs), any finding failing. eslint and prettier come from npm, pinned by
# package-lock.json, into node_modules/ (js-checks). The static checks of the C++ (.clang-tidy): any
# finding of clang-tidy fails. The checks read only the configured builds' compile commands, so
# tidy shares a configured build (turning its tests and benchmarks on) and the fuzzers'
# (build-fuzz), and compiles nothing. The web edition's core, which emcc compiles, is read with emcc's own flags.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
PY_SOURCES = $(shell git ls-files '*.py')
JS_SOURCES = $(shell git ls-files '*.js' '*.mjs')
NODE_BIN = node_modules/.bin
js-checks: setup
	@bash setup/install-npm.sh
# The layout is that of Debian 12's clang-format 14 and black 23: Debian 13's clang-format 19 and
# black 25 lay out a few places otherwise, and two formatters would undo each other's layout. On
# another release format and format-check say so and stop (FORMAT_ANY_RELEASE=1 runs them anyway).
FORMAT_RELEASE = bookworm
HOST_RELEASE := $(shell . /etc/os-release 2>/dev/null && echo $$VERSION_CODENAME)
format-release:
	@[ "$(HOST_RELEASE)" = $(FORMAT_RELEASE) ] || [ -n "$(FORMAT_ANY_RELEASE)" ] || \
	    { echo "The layout of the code is checked on Debian 12 ($(FORMAT_RELEASE)); this is $(or $(HOST_RELEASE),another system)." >&2; exit 1; }
format format-check: format-release
format: js-checks
	clang-format -i $(SOURCES)
	black --quiet $(PY_SOURCES)
	$(NODE_BIN)/prettier --log-level warn --write $(JS_SOURCES)
format-check: js-checks
	clang-format --dry-run --Werror $(SOURCES)
	black --check --quiet $(PY_SOURCES)
	$(NODE_BIN)/prettier --log-level warn --check $(JS_SOURCES)
lint: js-checks
	flake8 $(PY_SOURCES)
	$(NODE_BIN)/eslint --max-warnings 0 $(JS_SOURCES)
# The build's compile commands are g++'s, some with a g++-only warning option, which clang is told to pass
# over.
TIDY_GCC_FLAGS = -extra-arg=-Wno-unknown-warning-option
tidy: configure
	run-clang-tidy -quiet -p $(BUILD_DIR) -j $(JOBS) $(TIDY_GCC_FLAGS) '$(CURDIR)/(game|json|shapes|stateline|ui|assets|app|tools|tests|bench)/'
	@cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	run-clang-tidy -quiet -p build-fuzz -j $(JOBS) '$(CURDIR)/fuzz/'
	clang-tidy -quiet web/core.cpp web/snapshot.cpp web/drivercore.cpp web/start.cpp -- -std=c++20 $$(em++ --cflags) -Igame -Ijson -Istateline -Ishapes

# The README's screenshots, at scale factors 1, 1.5 and 2 (NAME.png, NAME@1.5x.png, NAME@2x.png).
SCREENSHOT_SCALES = 1 1.5 2
screenshots: build
	cd docs && for scale in $(SCREENSHOT_SCALES); do \
	    QT_QPA_PLATFORM=offscreen ../$(BUILD_DIR)/quorbin-screenshots $$scale < screenshots.txt > /dev/null || exit 1; \
	done

# The golden games' state lines (tests/golden/NAME.jsonl) written again from their scripts
# (NAME.txt) by the driver. Only for a change of behaviour that is meant: `git diff tests/golden`
# shows what changed, and the game tests' own figures (golden_test.cpp) must agree with it.
golden: build
	for script in tests/golden/*.txt; do \
	    QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/quorbin-drive < $$script > $${script%.txt}.jsonl || exit 1; \
	done

# The sample traces (tests/traces/NAME.jsonl) came from outside with the game's description and
# stand for it; a fix or a change of the code never writes them again. Only a change of the
# game's rules that is meant (docs/changing.md) records them again, in the commit that changes the
# rules, whose message names each trace that changed. A script ends as it did when it came:
# finished (0) or at its bad line (2).
traces: build
	for script in tests/traces/*.txt; do \
	    status=0; QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/quorbin-drive < $$script > $${script%.txt}.jsonl || status=$$?; \
	    [ $$status = 0 ] || [ $$status = 2 ] || { echo "$$script ended with status $$status" >&2; exit 1; }; \
	done

# The last commit on a fresh root (debootstrap) of Debian 12 (ROOT_SUITE=bookworm, the default) or
# Debian 13 (ROOT_SUITE=trixie): `make run` installs only the player's list and starts the game,
# `make test` passes (but for the tests that TOLERATED names, if any, each said by name when it
# fails). Needs root; takes a while.
ROOT_SUITE ?= bookworm
clean-root: setup
	ROOT_SUITE=$(ROOT_SUITE) JOBS=$(JOBS) WERROR=$(WERROR) BUILD_TYPE=$(BUILD_TYPE) TOLERATED="$(TOLERATED)" \
	    bash tests/system/clean-root.sh
# The last commit on a Debian 12 desktop (a fresh root with Chromium, Firefox, Orca, the desktop
# portal and both Liberation packages, each with its recommends): `make test` and `make package`
# pass and leave no service enabled, no mount, no process and no file behind. Needs root.
desktop-root: setup
	JOBS=$(JOBS) WERROR=$(WERROR) bash tests/system/desktop-root.sh
# The Debian package on fresh roots of ROOT_SUITE's release: built in one, installed with apt,
# started and purged without a trace in another. Needs root; takes a while.
clean-root-package: setup
	ROOT_SUITE=$(ROOT_SUITE) JOBS=$(JOBS) bash packaging/check-clean-root.sh

clean:
	rm -rf $(BUILD_DIR)
