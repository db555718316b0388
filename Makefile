# Thin wrapper: every target installs what is missing, configures and builds first.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz

.PHONY: run test deps configure build bench fuzz install package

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

# Installs the game and the server under PREFIX; DESTDIR=DIR stages the installation in DIR.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages vorlo and vorlo-server, into $(BUILD)/packages.
package: build
	@cd $(BUILD) && cpack -G DEB -B "$$(pwd)/packages"

# The fuzz targets under libFuzzer (clang), each for a fixed number of inputs from its seed corpus.
fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	@cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure -j$(JOBS)
