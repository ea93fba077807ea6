# Every target installs what it needs first (scripts/install-deps.sh is quick when all is present).
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)

.PHONY: deps build test bench bench-process fuzz run package clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# All tests, then the core, view, json and cli tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORRELIS_SANITIZE=ON \
	      -DORRELIS_UI=OFF -DORRELIS_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target orrelis_core_tests orrelis_view_tests orrelis_json_tests \
	      orrelis_cli_tests orrelis-map
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L 'core|view|json|cli'

# The benchmarks, the programs they run and the start-up pair's hello-world window, in one Release build;
# run under Xvfb for the start-up pair (bench/README.md says what each pair measures).
BENCH_TARGETS = orrelis_bench orrelis-map orrelis-editor orrelis-hello-window orrelis-bench-floor \
                orrelis-maximal-data-file orrelis_data
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORRELIS_UI=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target $(BENCH_TARGETS)
	xvfb-run -a -s "-screen 0 1600x1200x24" $(BENCH_BUILD)/bin/orrelis_bench \
	    --benchmark_out=$(BENCH_BUILD)/bench.json --benchmark_out_format=json \
	    --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true
	/usr/bin/python3 bench/summary.py $(BENCH_BUILD)/bench.json

# Whole-process figures of orrelis-map (hyperfine, /usr/bin/time) beside cat and Python's json.load.
bench-process: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORRELIS_UI=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target orrelis-map orrelis-maximal-data-file
	bench/whole_process.sh $(BENCH_BUILD)/bin/orrelis-map $(BENCH_BUILD)/tools/orrelis-maximal-data-file

# libFuzzer targets, each run for FUZZ_SECONDS on a corpus kept in fuzz-corpus/.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORRELIS_FUZZ=ON \
	      -DORRELIS_UI=OFF -DORRELIS_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/bin/fuzz_*; do \
	    name=$$(basename $$f); mkdir -p fuzz-corpus/$$name; \
	    seeds=""; [ -d fuzz/seeds/$$name ] && seeds=fuzz/seeds/$$name; \
	    echo "== $$name ($(FUZZ_SECONDS) s)"; \
	    $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 fuzz-corpus/$$name $$seeds || exit 1; \
	done

# A Debian package of the installed tree (programs, reference files, textures, demo, desktop entry).
package: build
	cd $(BUILD) && cpack -G DEB

run: build
	cd $(BUILD)/bin && ./orrelis-editor demo.obj

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
