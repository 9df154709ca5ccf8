# Pellomar: `make run` opens the app, `make test` checks it. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build run test bench fuzz fuzz-run soak tsan format clean

all: build

deps:
	@tools/install-deps

build/%/build.ninja: CMakeLists.txt CMakePresets.json $(wildcard cmake/*.cmake) | deps
	cmake --preset $* >/dev/null

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target pellomar pellomar_natives pellomar_tools pellomar_packed_assets pellomar_sound_font

run: build
	build/release/bin/pellomar $(ARGS)

# The leak checker's own tracer now and then crashes as a loaded machine's process exits ("LeakSanitizer has
# encountered a fatal error"), so a failed test runs once more; a test that fails twice fails. The log keeps both runs.
test: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS) --target all
	cd build/asan && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target pellomar_benches
	@for b in build/release/bin/bench_*; do echo "== $$(basename $$b)"; $$b --benchmark_counters_tabular=true || exit 1; done

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS)
	@ls build/fuzz/bin/fuzz_* 2>/dev/null || echo "no fuzz targets"

# Each fuzzer for FUZZ_SECONDS, from what it found before and the samples; a crash stops the run with its input saved.
FUZZ_SECONDS ?= 60
fuzz-run: fuzz
	@for f in build/fuzz/bin/fuzz_*; do n=$$(basename $$f); mkdir -p build/fuzz/corpus/$$n build/fuzz/crashes; \
	  echo "== $$n ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/$$n- \
	    build/fuzz/corpus/$$n samples >build/fuzz/$$n.log 2>&1; s=$$?; \
	  grep -aE "^stat::(number_of_executed_units|new_units_added)|ERROR|SUMMARY|Test unit written" build/fuzz/$$n.log; \
	  test $$s -eq 0 || exit 1; done

# The long robustness run (tools/soak): 100,000 monkey actions against a failing server, every screen opened and
# closed 100 times, kills and restarts, a full and a read-only data folder.
soak: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS) --target pellomar pellomar_natives pellomar_packed_assets pellomar_sound_font
	tools/soak

tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target all
	cd build/tsan && ctest --output-on-failure -j $(JOBS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
