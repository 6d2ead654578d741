# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The front door: every target installs what it needs first, then builds through CMake presets.
.PHONY: all deps build check test test-debian13 run bench windows msi web run-web package release fuzz clean

all: build

deps:
	@scripts/install-deps build gui

build: deps
	cmake --preset default
	cmake --build --preset default

# The edit-compile-test loop: the native build and its tests, without Wine, a browser or packaging.
check: build
	ctest --preset check -j "$$(nproc)"

test:
	@scripts/install-deps
	scripts/test

# The same `make test` in a Debian 13 root (made once with mmdebstrap and kept; needs root).
test-debian13:
	scripts/debian13 make test

run: build
	./build/decimal-trainer

bench:
	scripts/bench

windows:
	@scripts/install-deps build windows
	scripts/build-windows

msi:
	@scripts/install-deps build windows msi
	scripts/msi --arch x64
	scripts/msi --arch x86

web:
	@scripts/install-deps web
	cmake --preset web
	cmake --build --preset web --target decimal-trainer

run-web: web
	scripts/run-web

package:
	scripts/package

release:
	scripts/release

fuzz:
	scripts/fuzz

clean:
	rm -rf build build-* dist
