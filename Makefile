# Set-up, build, run and test. `make run` and `make test` install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
export FUZZ_BUILD
JOBS       ?= $(shell nproc)
GENERATOR  ?= Ninja
# CI (CI=true, as .ci/run runs) treats every warning as an error, in the fuzzer's build too.
WERROR     ?= $(if $(filter true,$(CI)),ON,OFF)
export MORVELIN_WERROR := $(WERROR)

.PHONY: all deps configure-build configure-asan build build-asan run test format-check tidy-check test-plain test-asan fuzz-short bench clean

all: build

deps:
	@scripts/install-deps

# Configures build folder $(1) with the options $(2): the first time, and again when the warning
# setting is not the one its cache holds.
configure = [ -f $(1)/build.ninja ] && grep -qx 'MORVELIN_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt || \
	cmake -S . -B $(1) -G $(GENERATOR) -DMORVELIN_WERROR=$(WERROR) $(2)

configure-build: deps
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

configure-asan: deps
	@$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DMORVELIN_SANITIZE=ON -DMORVELIN_BENCH=OFF)

build: configure-build
	cmake --build $(BUILD) -j $(JOBS)

build-asan: configure-asan
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Builds the program alone (no tests, no benchmarks) and opens its window.
run: configure-build
	cmake --build $(BUILD) -j $(JOBS) --target morvelin
	$(BUILD)/app/morvelin

test-plain: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Short coverage-guided runs over whole scenarios and over plan files (clang, ASan + UBSan), fixed
# seed. Each run's output goes to a log; one line sums it up (the log's tail too when it fails).
fuzz-short: deps
	@mkdir -p $(FUZZ_BUILD)
	@echo "fuzz: 60 s run, log in $(FUZZ_BUILD)/fuzz-short.log"
	@fuzz/run.sh 60 >$(FUZZ_BUILD)/fuzz-short.log 2>&1; scripts/fuzz-summary $(FUZZ_BUILD)/fuzz-short.log $$?
	@echo "fuzz: 30 s run over plan files, log in $(FUZZ_BUILD)/fuzz-plan-files.log"
	@FUZZ_TARGET=plan-files fuzz/run.sh 30 >$(FUZZ_BUILD)/fuzz-plan-files.log 2>&1; \
	  scripts/fuzz-summary $(FUZZ_BUILD)/fuzz-plan-files.log $$?

# Every C++ file as clang-format 14 writes it (scripts/check-format --fix formats them).
format-check: deps
	@scripts/check-format

# clang-tidy's bugprone and performance checks (.clang-tidy) over the core and the tools, with the
# plain build's compile commands.
tidy-check: build
	@scripts/check-tidy $(BUILD) $(JOBS)

test: format-check test-plain tidy-check test-asan fuzz-short

bench: build
	$(BUILD)/bench/morvelin_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
