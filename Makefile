# Each target does its own set-up on a fresh Debian 12 machine: missing packages, configure, build.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 5
PREFIX ?= /usr/local

.PHONY: all deps deps-windows configure build run test test-dev test-asan test-package test-windows dist-windows fuzz-build fuzz fuzz-smoke bench bench-window install package format format-check clean

all: build

deps:
	@scripts/install-deps.sh

# The mingw-w64 cross compiler and wine, about 1.2 GB: only the Windows targets need them.
deps-windows:
	@scripts/install-deps.sh windows

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev -j $(JOBS)

# Starts the window from the folder that holds the sample templates. Warnings stay warnings here,
# so that a newer compiler than the team's does not keep the window from starting.
run: deps
	cmake --preset dev --compile-no-warning-as-error
	cmake --build --preset dev -j $(JOBS) --target tovalune
	cd templates && exec ../build/bin/tovalune

test: deps format-check test-dev test-asan fuzz-smoke test-package test-windows

test-dev: build
	ctest --preset dev -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The Windows build's tests under wine, its program compared with the dev build's.
test-windows: deps-windows build
	JOBS=$(JOBS) scripts/windows-tests.sh

# tovalune-<version>-windows-x86_64.zip: the window and the command line for Windows, the sample
# templates and the Windows user's guide.
dist-windows: deps-windows
	JOBS=$(JOBS) scripts/dist-windows.sh

# The package is built last, in its own folder, and is checked from the outside.
test-package: package
	tests/install/package_test.sh tovalune_*.deb

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz-smoke: fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_SMOKE_SECONDS) build-fuzz

fuzz: fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_SECONDS) build-fuzz

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build-release/bin/ust_build_bench
	build-release/bin/clean_list_bench
	build-release/bin/check_list_bench

# The window's figures on Linux (Qt) and under wine (Win32) side by side.
bench-window: deps-windows
	JOBS=$(JOBS) bench/window_bench.sh

# Installs the development build: `make install PREFIX=/opt/tovalune`, `make install DESTDIR=/stage`.
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# tovalune_<version>_<arch>.deb in this folder, built with Debian's flags (the package preset).
package: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	cpack --preset package
	rm -f tovalune_*.deb
	mv build-package/tovalune_*.deb .

SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check: deps
	clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf build build-asan build-release build-fuzz build-package build-windows
