# The two commands: `make run` starts the trainer, `make test` runs every test.
# Each installs what is missing, configures and builds first.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
RELEASE_GCC := build-release-gcc
RELEASE_CLANG := build-release-clang
EXACT_V3 := build-exactness-v3
EXACT_CLANG := build-exactness-clang
PREFIX ?= /usr/local
WEB_BUILD := build-web
# emscripten's optimizer needs Debian's acorn, which node finds only there.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: deps configure build run test test-plain test-plain-units test-e2e test-asan release \
        test-release test-exactness install deb test-deb web-all test-web test-web-units web scorm serve bench fuzz clean

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVG_WERROR=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/voltagriffin $(ARGS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The suites without the end-to-end runs, and those runs alone, one at a time:
# they type into real terminals, windows and a browser and wait on what they
# show, so they get the machine to themselves.
test-plain-units: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e

test-e2e: build web-all
	cd $(BUILD) && ctest --output-on-failure -L e2e
	cd $(WEB_BUILD) && ctest --output-on-failure -L e2e

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVG_SANITIZE=ON -DVG_WERROR=ON

test-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE no-sanitizer

# The Release build (-O3) a packager makes, with GCC and with clang, warnings as
# errors; only the program, whose tests ran above. `make install` and `make deb`
# take the program from the GCC one, and build nothing else for it.
$(RELEASE_GCC)/CMakeCache.txt: | deps
	cmake -S . -B $(RELEASE_GCC) -DCMAKE_BUILD_TYPE=Release -DVG_WERROR=ON \
	  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON

$(RELEASE_CLANG)/CMakeCache.txt: | deps
	cmake -S . -B $(RELEASE_CLANG) -DCMAKE_BUILD_TYPE=Release -DVG_WERROR=ON \
	  -DCMAKE_CXX_COMPILER=clang++

release: deps $(RELEASE_GCC)/CMakeCache.txt
	cmake --build $(RELEASE_GCC) -j $(JOBS) --target voltagriffin

test-release: release $(RELEASE_CLANG)/CMakeCache.txt
	cmake --build $(RELEASE_CLANG) -j $(JOBS) --target voltagriffin

install: release
	cmake --install $(RELEASE_GCC) --prefix $(PREFIX) --strip

deb: release
	cd $(RELEASE_GCC) && cpack -G DEB

# Checks the package with lintian, then installs it with apt, runs it and
# removes it (as root; skipped otherwise).
test-deb: deb
	tests/package/lintian.sh $(RELEASE_GCC)
	tests/package/deb_install.sh $(RELEASE_GCC)

# The web page (WebAssembly) in build-web/: `make web` builds build-web/site/,
# `make serve` shows it on http://127.0.0.1:8080/.
$(WEB_BUILD)/CMakeCache.txt: | deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DVG_WERROR=ON

web: deps $(WEB_BUILD)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target vg_site

# The page as a SCORM 1.2 package for a course's learning system:
# build-web/voltagriffin-scorm12.zip.
scorm: deps $(WEB_BUILD)/CMakeCache.txt
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target vg_scorm
	@echo "The package: $(WEB_BUILD)/voltagriffin-scorm12.zip"

serve: web
	@echo "Serving the trainer on http://127.0.0.1:8080/ (Ctrl-C stops)"
	cd $(WEB_BUILD)/site && python3 -m http.server 8080 --bind 127.0.0.1

# playwright-core drives the system's Chromium in the page's tests; it brings no browser.
node_modules/.package-lock.json: package.json package-lock.json | deps
	npm ci --no-audit --no-fund

# Everything of build-web/: the page, its tests and its benchmark.
web-all: deps $(WEB_BUILD)/CMakeCache.txt node_modules/.package-lock.json
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

test-web: web-all
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)

test-web-units: web-all
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e

# The plain, sanitizer and web builds and their unit suites side by side (each
# one's output printed whole when it ends), then the end-to-end runs with
# nothing else running, then the release builds and the package.
test:
	@$(MAKE) --no-print-directory -j 3 --output-sync=target test-plain-units test-asan test-web-units
	@$(MAKE) --no-print-directory test-e2e
	@$(MAKE) --no-print-directory test-release test-exactness test-deb

# The solver's exactness tests alone under a packager's flags: built for
# x86-64-v3 (AVX2 and fused multiply-adds in reach of the compiler; run where
# the processor has them) and with clang.
$(EXACT_V3)/CMakeCache.txt: | deps
	cmake -S . -B $(EXACT_V3) -DCMAKE_BUILD_TYPE=Release -DVG_WERROR=ON -DCMAKE_CXX_FLAGS=-march=x86-64-v3

$(EXACT_CLANG)/CMakeCache.txt: | deps
	cmake -S . -B $(EXACT_CLANG) -DCMAKE_BUILD_TYPE=Release -DVG_WERROR=ON -DCMAKE_CXX_COMPILER=clang++

test-exactness: $(EXACT_V3)/CMakeCache.txt $(EXACT_CLANG)/CMakeCache.txt
	cmake --build $(EXACT_V3) -j $(JOBS) --target vg_exactness_tests
	cmake --build $(EXACT_CLANG) -j $(JOBS) --target vg_exactness_tests
	if grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo; then $(EXACT_V3)/vg_exactness_tests; \
	  else echo "no AVX2 and FMA here: the x86-64-v3 build is not run"; fi
	$(EXACT_CLANG)/vg_exactness_tests

bench: build web-all
	./$(BUILD)/vg_bench
	bench/ngspice_ratio.sh $(BUILD)/vg_simulation_timing $(BUILD)/vg_spice_timing_deck
	bench/simulation_floor.sh $(BUILD)/vg_simulation_cycles
	bench/idle_cpu.sh $(BUILD)/voltagriffin
	bench/session_memory.sh $(BUILD)/vg_session_memory
	bench/graphics_idle_cpu.sh $(BUILD)/voltagriffin
	bench/terminal_input.py $(BUILD)/voltagriffin
	bench/window_wakeups.sh $(BUILD)/voltagriffin
	bench/window_input.sh $(BUILD)/voltagriffin
	bench/web_ratio.sh $(BUILD)/vg_simulation_timing $(WEB_BUILD)/vg_web_bench.js
	bench/web_ratio.sh $(BUILD)/vg_debrief_timing $(WEB_BUILD)/vg_web_debrief_bench.js
	node bench/web_page.mjs $(WEB_BUILD)/site

# Each fuzzer runs FUZZ_SECONDS on its own corpus (the committed inputs, and
# what it finds kept in build-fuzz/).
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVG_FUZZ=ON -DVG_WERROR=OFF
	cmake --build build-fuzz -j $(JOBS) --target vg_entry_fuzzer vg_key_decoder_fuzzer vg_transcript_fuzzer vg_scenario_fuzzer
	mkdir -p build-fuzz/entry_corpus build-fuzz/key_decoder_corpus build-fuzz/transcripts build-fuzz/scenarios
	./build-fuzz/vg_entry_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build-fuzz/entry- build-fuzz/entry_corpus fuzz/entry_corpus
	./build-fuzz/vg_key_decoder_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build-fuzz/key_decoder- build-fuzz/key_decoder_corpus fuzz/key_decoder_corpus
	./build-fuzz/vg_transcript_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 -artifact_prefix=build-fuzz/ build-fuzz/transcripts fuzz/transcripts
	./build-fuzz/vg_scenario_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 -artifact_prefix=build-fuzz/scenario- build-fuzz/scenarios scenarios

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_GCC) $(RELEASE_CLANG) $(WEB_BUILD) $(EXACT_V3) $(EXACT_CLANG)
