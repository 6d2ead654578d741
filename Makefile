# The front door: every target installs what it needs first, then builds through CMake presets.
.PHONY: all deps build test run bench windows msi package release fuzz clean

all: build

deps:
	@scripts/install-deps build gui

build: deps
	cmake --preset default
	cmake --build --preset default

test:
	@scripts/install-deps
	scripts/test

run: build
	./build/decimal-trainer

bench:
	scripts/bench

windows:
	@scripts/install-deps build windows
	scripts/build-windows

msi:
	@scripts/install-deps build windows msi
	scripts/msi

package:
	scripts/package

release:
	scripts/release

fuzz:
	scripts/fuzz

clean:
	rm -rf build build-* dist
