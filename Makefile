# Shortcuts for the scripts in scripts/; `make demo` and `make test` are
# scripts/demo.sh and scripts/test.sh.
BUILD ?= build
SWEEP_BUILD ?= build-asan
JOBS ?= 2

.PHONY: deps build demo test sweep libreoffice-check bench fuzz clean

deps:
	./scripts/install-deps.sh

build:
	BUILD=$(BUILD) JOBS=$(JOBS) ./scripts/build.sh

# Converts the bundled sample deck in a scratch folder under the build tree.
demo:
	BUILD=$(BUILD) JOBS=$(JOBS) ./scripts/demo.sh

test:
	BUILD=$(BUILD) JOBS=$(JOBS) ./scripts/test.sh

# Every corpus file under AddressSanitizer and UndefinedBehaviorSanitizer.
sweep: deps
	cmake -S . -B $(SWEEP_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALVENNE_SANITIZE=ON -DCALVENNE_BENCH=OFF
	cmake --build $(SWEEP_BUILD) -j $(JOBS)
	ctest --test-dir $(SWEEP_BUILD) -L corpus-sweep --output-on-failure -j $(JOBS)

# Our documents read back by LibreOffice (installs it; slow).
libreoffice-check: deps build
	./scripts/install-libreoffice.sh
	ctest --test-dir $(BUILD) -L libreoffice --output-on-failure

bench: deps build
	./scripts/run-bench.sh $(BUILD)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCALVENNE_FUZZ=ON -DCALVENNE_TESTS=OFF -DCALVENNE_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target ppt_fuzzer pptx_fuzzer

clean:
	rm -rf $(BUILD) $(SWEEP_BUILD) build-fuzz
