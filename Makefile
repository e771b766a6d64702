# Shortcuts for the scripts in scripts/; `make demo` and `make test` are
# scripts/demo.sh and scripts/test.sh.
BUILD ?= build
ASAN_BUILD ?= build-asan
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
	BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) ./scripts/test.sh

# Every corpus file under AddressSanitizer and UndefinedBehaviorSanitizer, in
# the sanitizer tree that `make test` builds too.
sweep: deps
	ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) ./scripts/build-asan.sh
	ctest --test-dir $(ASAN_BUILD) -L corpus-sweep --output-on-failure -j $(JOBS)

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
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
