# Set-up, build, run and test. `make run` and `make test` install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
export FUZZ_BUILD
JOBS       ?= $(shell nproc)
GENERATOR  ?= Ninja

.PHONY: all deps build build-asan run test test-plain test-asan fuzz-short bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DMORVELIN_SANITIZE=ON -DMORVELIN_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Builds the program alone (no tests, no benchmarks) and opens its window.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target morvelin
	$(BUILD)/app/morvelin

test-plain: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# A short coverage-guided run over whole scenarios (clang, ASan + UBSan), fixed seed. Its output
# goes to a log; one line sums it up (the log's tail too when it fails).
fuzz-short: deps
	@mkdir -p $(FUZZ_BUILD)
	@echo "fuzz: 60 s run, log in $(FUZZ_BUILD)/fuzz-short.log"
	@fuzz/run.sh 60 >$(FUZZ_BUILD)/fuzz-short.log 2>&1; scripts/fuzz-summary $(FUZZ_BUILD)/fuzz-short.log $$?

test: test-plain test-asan fuzz-short

bench: build
	$(BUILD)/bench/morvelin_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
