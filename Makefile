# Pellomar: `make run` opens the app, `make test` checks it. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build run test children look bench fuzz fuzz-run soak tsan format clean publish pictures

all: build

deps:
	@tools/install-deps

build/%/build.ninja: CMakeLists.txt CMakePresets.json $(wildcard cmake/*.cmake) | deps
	cmake --preset $* >/dev/null

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target pellomar pellomar_natives pellomar_tools pellomar_packed_assets pellomar_sound_font

run: build
	build/release/bin/pellomar $(ARGS)

# The README's pictures, taken again from this build by the scenarios of tools/pictures/ (look at each before keeping it).
pictures: build
	tools/readme-pictures build/release

# The content tree that any web server or CDN can carry (README, "A real server"): make publish DIR=/srv/pellomar.
# Publishing again into the same folder adds what changed and rewrites only its index, last.
DIR ?=
publish: build
	@test -n "$(DIR)" || { echo "usage: make publish DIR=FOLDER" >&2; exit 2; }
	build/release/bin/pellomar-publish --packaged build/release/packaged --out "$(DIR)" samples build/release/samples

# The sanitizers' build is optimised a little (-O1, frame pointers kept, as the sanitizers advise): they check the same,
# and the whole-app walks and the sound analysis's tests take a fourth to an eighth of the CPU they take unoptimised
# (docs/figures.md, "The tests' own time").
# A failed test runs once more: a few have failed once, and only then, on a machine loaded far past its cores. A test
# that fails twice fails. The log keeps both runs. Each test has folders and a home of its own, in a folder of this run's
# own (build/asan/test-homes/RUN), and test_homes_untouched fails when anything was written under any of the homes.
test: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS) --target all
	cd build/asan && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2 -LE children_more

# The three children in every game type (tests/scenarios/steps/children.lua): one who does nothing, one who touches at
# random, one who answers wrong before right; no game may pass them or praise them. Sixty-six walks, about half an hour
# of one process under the sanitizers at -O1; make test plays them too. The runs still failing are listed in
# tests/scenarios/steps/children_pending.lua. `make children MORE=1` plays the other children as well (steady tappers at
# four rates, one who only drags, one who holds a wrong tone, one who taps in silence, one who strums one chord, the
# restless child on two more seeds): ten walks more, each about as long as the restless child's.
CHILDREN_LABEL = $(if $(MORE),^children,^children$$)
children: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS) --target pellomar pellomar_natives pellomar_packed_assets pellomar_sound_font
	cd build/asan && ctest --output-on-failure -j $(JOBS) -L '$(CHILDREN_LABEL)'

# The look check (tests/scenarios/look.lua): the home screen and every screen it opens, the developer scenes included,
# landscape and upright, held to the look rules. It lists each finding and fails on any that its allow-list does not
# excuse; make test runs it too.
look: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS) --target pellomar pellomar_natives pellomar_packed_assets pellomar_sound_font
	@status=0; for edition in school main; do \
	  echo "== look, $$edition edition"; rm -rf build/asan/look-data/$$edition; \
	  build/asan/bin/pellomar --headless --developer --edition $$edition --data-dir build/asan/look-data/$$edition \
	    --play tests/scenarios/look.lua >build/asan/look-$$edition.log 2>&1 || status=1; \
	  grep -aE "scenario: (LOOK|allowed|pending|stale|look:)|scenario failed" build/asan/look-$$edition.log; \
	done; exit $$status

# Every benchmark program, then one table of every figure beside its target (benchmarks/figures.txt). A program that
# fails leaves its figures "not measured" and fails the target once the table is printed; so does a held target missed
# (a line whose target reads "reported <= 150" only shows it).
bench: build
	cmake --build build/release -j $(JOBS) --target pellomar_benches
	@tools/install-deps --peer || echo "the peer program is not installed: the figures against it stay open"
	@rm -rf build/release/bench; mkdir -p build/release/bench; failed=""; \
	for b in build/release/bin/bench_*; do \
	  n=$$(basename $$b); echo "== $$n"; \
	  $$b --benchmark_counters_tabular=true --benchmark_out=build/release/bench/$$n.json --benchmark_out_format=json \
	    || failed="$$failed $$n"; \
	done; \
	build/release/bin/figure_table benchmarks/figures.txt build/release/bench || failed="$$failed (held targets missed)"; \
	if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

# Only the fuzzers and what they link, not the rest of the fuzz preset.
fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target pellomar_fuzzers
	@ls build/fuzz/bin/fuzz_* 2>/dev/null || echo "no fuzz targets"

# Each fuzzer for FUZZ_SECONDS, FUZZ_JOBS at once, from what it found before and the samples (and archives packed
# from them); a crash keeps its input and fails the run. FUZZERS=zip,settings runs only the fuzzers whose names hold
# one of the words.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZERS ?=
fuzz-run: fuzz
	tools/fuzz-run build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) "$(FUZZERS)"

# The long robustness run (tools/soak): 100,000 monkey actions against a server that fails and sends members of the
# wrong type from the first request on, every screen opened and closed 100 times, kills and restarts, 50 kills while
# results go out and 20 during archive downloads, a full and a read-only data folder; and beside all of these every
# fuzzer for ten minutes (SOAK_FUZZ_SECONDS). It runs on a build of its own (build/soak: the same build as make
# test's, the sanitizers at -O1, in a folder of its own), at most SOAK_JOBS programs of the app and SOAK_JOBS fuzzers
# at once.
SOAK_FUZZ_SECONDS ?= 600
SOAK_JOBS ?= 3
# The fuzzers are built first and run without a sub-make, so that `make -n soak` only prints what it would run.
soak: deps build/soak/build.ninja fuzz
	cmake --build build/soak -j $(JOBS) --target pellomar pellomar-server pellomar_natives pellomar_packed_assets \
	  pellomar_sound_font
	BUILD=build/soak RUNS=$(SOAK_JOBS) SCREEN_RUNS=$(SOAK_JOBS) FUZZ_BUILD=build/fuzz \
	  FUZZ_SECONDS=$(SOAK_FUZZ_SECONDS) FUZZ_JOBS=$(SOAK_JOBS) FUZZERS="$(FUZZERS)" tools/soak

# The threaded parts under ThreadSanitizer: sound engine and its callbacks, MIDI player, HTTP client and server,
# downloads and the files written behind them, video decoding, pictures decoded and drawn on several threads, and the
# log server. TSAN_TESTS=. runs every test (and builds all); a program run as shards runs as all of them. tools/tsan.supp
# names only libraries built without the sanitizer. The build runs under the same options: the media step's tool is
# built with the sanitizer too, and its sound font synthesizer starts threads of a library built without it.
TSAN_TESTS ?= platform_net platform_io platform_audio platform_video platform_render engines_audio content utils bridge core \
              practice standins_server standins_midi standins_audio
tsan_all := $(filter .,$(TSAN_TESTS))
tsan_options = suppressions=$(CURDIR)/tools/tsan.supp second_deadlock_stack=1 $(TSAN_OPTIONS)
tsan: deps build/tsan/build.ninja
	TSAN_OPTIONS="$(tsan_options)" \
	  cmake --build build/tsan -j $(JOBS) --target $(if $(tsan_all),all,$(addprefix test_,$(TSAN_TESTS)))
	cd build/tsan && TSAN_OPTIONS="$(tsan_options)" \
	  ctest --output-on-failure -j $(JOBS) -R '$(if $(tsan_all),.,^($(subst $(eval) ,|,$(strip $(TSAN_TESTS))))(_[0-9]+of[0-9]+)?$$)'

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
