# Set-up, build, run and test. `make run` and `make test` install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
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

run: build
	@if [ -x $(BUILD)/app/morvelin ]; then $(BUILD)/app/morvelin; \
	else $(BUILD)/tools/morvelin-script examples/typical-request.scn; fi

test-plain: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: build-asan
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# A short coverage-guided run over whole scenarios (clang, ASan + UBSan), fixed seed.
fuzz-short: deps
	fuzz/run.sh 60

test: fuzz-short test-plain test-asan

bench: build
	$(BUILD)/bench/morvelin_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
