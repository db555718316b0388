# Thin wrapper: every target installs what is missing, configures and builds first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz

.PHONY: run test deps configure build bench fuzz

deps:
	@bash tools/setup-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLO_SANITIZE=$(SANITIZE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@eval bash tools/run-game.sh $(BUILD) $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@bash bench/run.sh $(BUILD)

# The fuzz targets under libFuzzer (clang), each for a fixed number of inputs from its seed corpus.
fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	@cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure -j$(JOBS)
