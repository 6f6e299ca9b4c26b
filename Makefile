# Quick start: `make run` plays the game, `make test` builds and passes every test.
# Both install what is missing first (scripts/install-deps.sh).

JOBS ?= $(shell nproc)
# Presets used by `make test`; CI sets CI=true and gets warnings as errors.
ifeq ($(CI),true)
RELEASE_PRESET ?= ci-release
SANITIZE_PRESET ?= ci-sanitize
else
RELEASE_PRESET ?= release
SANITIZE_PRESET ?= dev
endif

.PHONY: deps run test test-release test-sanitize fuzz build-release build-sanitize bench format tidy clean

deps:
	@bash scripts/install-deps.sh

build/$(RELEASE_PRESET)/build.ninja: | deps
	cmake --preset $(RELEASE_PRESET)

build/$(SANITIZE_PRESET)/build.ninja: | deps
	cmake --preset $(SANITIZE_PRESET)

build-release: deps build/$(RELEASE_PRESET)/build.ninja
	cmake --build --preset $(RELEASE_PRESET) -j $(JOBS)

build-sanitize: deps build/$(SANITIZE_PRESET)/build.ninja
	cmake --build --preset $(SANITIZE_PRESET) -j $(JOBS)

run: build-release
	./build/$(RELEASE_PRESET)/bin/breezeway $(ARGS)

test-release: build-release
	ctest --preset $(RELEASE_PRESET) -j $(JOBS)

test-sanitize: build-sanitize
	ctest --preset $(SANITIZE_PRESET) -j $(JOBS)

# Bounded runs of the libFuzzer programs (the fuzz preset); they need clang. BW_FUZZ_SECONDS sets each run's
# length (60 unless set).
fuzz: deps
	@if command -v clang++ >/dev/null 2>&1; then \
		cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) && ctest --preset fuzz -j $(JOBS); \
	else \
		echo "fuzz: skipped, clang++ is not installed"; \
	fi

test: test-release test-sanitize fuzz

bench: build-release
	@for b in build/$(RELEASE_PRESET)/bin/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

tidy: build/$(RELEASE_PRESET)/build.ninja
	@git ls-files '*.cpp' | xargs clang-tidy -p build/$(RELEASE_PRESET) --quiet

clean:
	rm -rf build
