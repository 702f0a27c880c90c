# Set-up and everyday commands. Each target installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
# The launcher and its tests, built with AddressSanitizer and UBSan.
SANITIZE_DIR ?= $(BUILD_DIR)/sanitize
# The platform and view test programs, which drive the picture workers
# beside the event loop, built with ThreadSanitizer and run whole (by their
# CTest label, so that no test is picked by a name written here); Qt's own
# code is not built so, and its reports are kept out by tests/tsan.supp,
# which the test programs of that build read themselves (tests/test_main.cpp).
TSAN_DIR ?= $(BUILD_DIR)/tsan
# The versions .clang-format and .clang-tidy are written for.
CLANG_FORMAT ?= clang-format-19
RUN_CLANG_TIDY ?= run-clang-tidy-19
CLANG_TIDY ?= clang-tidy-19
# Every C++ file of ours: what the formatter keeps.
CXX_FILES = $(shell find src tests bench cmake -name '*.cpp' -o -name '*.hpp' -o -name '*.h')

.PHONY: deps configure build sanitize tsan run test bench format format-check tidy clean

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

tsan: deps
	@cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBM_TSAN=ON > /dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target test_platform test_view

test: build sanitize tsan
	cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300
	cd $(SANITIZE_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300
	cd $(TSAN_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 300 --no-tests=error -L '^(platform|view)$$'

# Fails, naming the files, when a file is not as .clang-format writes it;
# `make format` rewrites them so.
format-check: deps
	@$(CLANG_FORMAT) --dry-run --Werror $(CXX_FILES) || \
	  { echo "format-check: the files above are not formatted; make format rewrites them" >&2; exit 1; }

format: deps
	@$(CLANG_FORMAT) -i $(CXX_FILES)

# The checks of .clang-tidy over the program's own code; any finding fails,
# and only the findings are shown.
tidy: configure
	@$(RUN_CLANG_TIDY) -quiet -p $(BUILD_DIR) -j $(JOBS) -clang-tidy-binary $(CLANG_TIDY) \
	  -warnings-as-errors '*' '^$(CURDIR)/src/' > $(BUILD_DIR)/tidy.log 2>&1 || \
	  { grep -Ev '^\[ *[0-9]+/[0-9]+\]|warnings? generated|^$$' $(BUILD_DIR)/tidy.log >&2; \
	    echo "tidy: the findings above (all in $(BUILD_DIR)/tidy.log)" >&2; exit 1; }

# Every benchmark program; one whose goals were missed (it names them at its
# end) fails the target, named once all have run.
bench: build
	@failed=; for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen $$b 2>/dev/null || failed="$$failed $${b##*/}"; done; \
	  [ -z "$$failed" ] || { echo "bench: goals missed by$$failed" >&2; exit 1; }

clean:
	rm -rf $(BUILD_DIR)
