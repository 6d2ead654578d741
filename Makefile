# The front door: every target installs what it needs first, then builds through CMake presets.
.PHONY: all deps build test run bench windows package release fuzz clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

test: deps
	scripts/test

run: build
	./build/decimal-trainer

bench: deps
	scripts/bench

windows:
	@scripts/install-deps windows
	scripts/build-windows

package: build
	scripts/package

release:
	scripts/release

fuzz: deps
	scripts/fuzz

clean:
	rm -rf build build-* dist
