# The two commands a player or a developer types: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: all setup configure build run test bench screenshots clean

all: build

setup:
	@bash setup/install-deps.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUORBIN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/quorbin

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The performance figures against the baseline window (needs Xvfb and xdotool, installed here).
bench: build
	@bash setup/install-deps.sh setup/bench-packages.txt
	./$(BUILD_DIR)/bench-run $(BUILD_DIR)

# The README's screenshots, drawn by the driver.
screenshots: build
	cd docs && QT_QPA_PLATFORM=offscreen ../$(BUILD_DIR)/quorbin-drive < screenshots.txt

clean:
	rm -rf $(BUILD_DIR)
