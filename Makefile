# A thin front for CMake and CTest; every target installs and builds what it needs.
JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

.PHONY: all packages linux win32 win64 run test format check-format clean
.NOTPARALLEL:

all: win32 win64

packages:
	@tools/install-packages

linux win32 win64: packages
	@test -f build/$@/build.ninja || cmake --preset $@
	cmake --build --preset $@ --parallel $(JOBS)

run: win64
	tools/run $(ARGS)

test: check-format linux win64 win32
	ctest --preset linux --parallel $(JOBS)
	ctest --preset win64 --parallel $$(( ($(JOBS) + 1) / 2 ))
	ctest --preset win32 --parallel $$(( ($(JOBS) + 1) / 2 ))

format: packages
	@clang-format -i $(wildcard $(SOURCES))

check-format: packages
	@clang-format --dry-run --Werror $(wildcard $(SOURCES))

clean:
	rm -rf build
