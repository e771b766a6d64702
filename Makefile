# Front door: `make demo` and `make test` install what they need, build and run.
BUILD ?= build
SWEEP_BUILD ?= build-asan
JOBS ?= 2

.PHONY: deps configure build demo test sweep libreoffice-check bench fuzz clean

deps:
	./scripts/install-deps.sh

configure:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# Converts the bundled sample deck in a scratch folder under the build tree.
demo: build
	./scripts/run-demo.sh $(BUILD)

test: build
	ctest --test-dir $(BUILD) -L '^(unit|corpus)$$' --output-on-failure -j $(JOBS) --timeout 300

# Every corpus file under AddressSanitizer and UndefinedBehaviorSanitizer.
sweep: deps
	cmake -S . -B $(SWEEP_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALVENNE_SANITIZE=ON -DCALVENNE_BENCH=OFF
	cmake --build $(SWEEP_BUILD) -j $(JOBS)
	ctest --test-dir $(SWEEP_BUILD) -L corpus-sweep --output-on-failure -j $(JOBS)

# Our documents read back by LibreOffice (installs it; slow).
libreoffice-check: build
	./scripts/install-libreoffice.sh
	ctest --test-dir $(BUILD) -L libreoffice --output-on-failure

bench: build
	./scripts/run-bench.sh $(BUILD)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCALVENNE_FUZZ=ON -DCALVENNE_TESTS=OFF -DCALVENNE_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target ppt_fuzzer pptx_fuzzer

clean:
	rm -rf $(BUILD) $(SWEEP_BUILD) build-fuzz
