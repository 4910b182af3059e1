# A thin front for CMake and CTest; every target installs and builds what it needs.
JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

.PHONY: all packages linux win32 win64 run test dist fuzz replay bench soak format check-format clean
.NOTPARALLEL:

all: win32 win64

packages:
	@tools/install-packages

linux win32 win64: packages
	@test -f build/$@/build.ninja || cmake --preset $@
	cmake --build --preset $@ --parallel $(JOBS)

run: win64
	tools/run $(ARGS)

# The distribution disks, from the 32-bit programs: build/win32/disks/DISK1, DISK2, ...
dist: win32
	cmake --build --preset win32 --target distribution_disks

# Measures; it is no test, and it fails only when something does not answer.
bench: win64
	tools/in-wine win64 build/win64/bench/BENCH.exe

# A long day: 26 mixed sessions in one emulator through SOAK_RECORDS host records, each one checked.
SOAK_RECORDS ?= 100000
soak: win64
	tools/in-wine win64 build/win64/soak/SOAK.exe $(SOAK_RECORDS)

# A Windows test that fails is run once more, and its first failure stays in the log: a Wine prefix or
# display that fails to come up on a loaded machine is no fault of the program.
test: check-format linux win64 win32
	ctest --preset linux --parallel $(JOBS)
	ctest --preset win64 --parallel $$(( ($(JOBS) + 1) / 2 )) --repeat until-pass:2
	ctest --preset win32 --parallel $$(( ($(JOBS) + 1) / 2 )) --repeat until-pass:2

# Runs every fuzz target for FUZZ_SECONDS each. New inputs collect in build/fuzz-corpus, crashes in
# build/fuzz-crashes; the checked-in corpus is only read.
FUZZ_SECONDS ?= 60
fuzz: linux
	@mkdir -p build/fuzz-crashes
	@for target in build/linux/tests/fuzz/*_fuzz; do \
		name=$$(basename $$target _fuzz); \
		mkdir -p build/fuzz-corpus/$$name; \
		echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
		$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
			-artifact_prefix=build/fuzz-crashes/$$name- \
			build/fuzz-corpus/$$name tests/fuzz/corpus/$$name || exit 1; \
	done

# Plays the corpora that `make fuzz` collected against the real program, a session for each input.
REPLAY_SHARDS ?= 4
replay: win64
	tools/replay-corpora $(REPLAY_SHARDS)

format: packages
	@clang-format -i $(wildcard $(SOURCES))

check-format: packages
	@clang-format --dry-run --Werror $(wildcard $(SOURCES))

clean:
	rm -rf build
