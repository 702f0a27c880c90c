# Set-up and everyday commands. Each target installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: deps configure build run test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the launcher: a first run need not wait for the tests to compile.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target brindlemoor
	$(BUILD_DIR)/brindlemoor

test: build
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b 2>/dev/null; done

clean:
	rm -rf $(BUILD_DIR)
