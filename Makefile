# Set-up and everyday commands. Each target installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
# The launcher and its tests, built with AddressSanitizer and UBSan.
SANITIZE_DIR ?= $(BUILD_DIR)/sanitize

.PHONY: deps configure build sanitize run test bench clean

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

# The launcher and every test program. The whole suite runs there as in the
# main build, and the launcher's own test runs it to its exit through File >
# Exit, where a fault in the program's end (a destructor, a leak) is caught.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBM_SANITIZE=ON > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)

test: build sanitize
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300
	cd $(SANITIZE_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300

# Every benchmark program; one whose goals were missed (it names them at its
# end) fails the target, named once all have run.
bench: build
	@failed=; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen $$b 2>/dev/null || failed="$$failed $${b##*/}"; done; \
	  [ -z "$$failed" ] || { echo "bench: goals missed by$$failed" >&2; exit 1; }

clean:
	rm -rf $(BUILD_DIR)
