# Quick start: `make run` plays the game, `make test` builds and passes every test.
# Both install what is missing first (scripts/install-deps.sh).

JOBS ?= $(shell nproc)
# Presets used by `make test`; CI sets CI=true and gets warnings as errors.
ifeq ($(CI),true)
RELEASE_PRESET ?= ci-release
SANITIZE_PRESET ?= ci-sanitize
TSAN_PRESET ?= ci-tsan
else
RELEASE_PRESET ?= release
SANITIZE_PRESET ?= dev
TSAN_PRESET ?= tsan
endif

.PHONY: deps run test test-release test-sanitize test-tsan fuzz build-release build-sanitize build-tsan bench \
	format format-check tidy clean

deps:
	@bash scripts/install-deps.sh

build/$(RELEASE_PRESET)/build.ninja: | deps
	cmake --preset $(RELEASE_PRESET)

build/$(SANITIZE_PRESET)/build.ninja: | deps
	cmake --preset $(SANITIZE_PRESET)

build/$(TSAN_PRESET)/build.ninja: | deps
	cmake --preset $(TSAN_PRESET)

build-release: deps build/$(RELEASE_PRESET)/build.ninja
	cmake --build --preset $(RELEASE_PRESET) -j $(JOBS)

build-sanitize: deps build/$(SANITIZE_PRESET)/build.ninja
	cmake --build --preset $(SANITIZE_PRESET) -j $(JOBS)

# Only the local backend's tests: it is the one part that serves from many threads.
build-tsan: deps build/$(TSAN_PRESET)/build.ninja
	cmake --build --preset $(TSAN_PRESET) -j $(JOBS)

run: build-release
	./build/$(RELEASE_PRESET)/bin/breezeway $(ARGS)

test-release: build-release
	ctest --preset $(RELEASE_PRESET) -j $(JOBS)

test-sanitize: build-sanitize
	ctest --preset $(SANITIZE_PRESET) -j $(JOBS)

# Without address randomisation: g++ 12's ThreadSanitizer cannot map its shadow memory on kernels that
# randomise with more than 28 bits.
test-tsan: build-tsan
	setarch $$(uname -m) -R ctest --preset $(TSAN_PRESET) -j $(JOBS)

# Bounded runs of the libFuzzer programs (the fuzz preset); they need clang. BW_FUZZ_SECONDS sets each run's
# length (60 unless set).
fuzz: deps
	@if command -v clang++ >/dev/null 2>&1; then \
		cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) && ctest --preset fuzz -j $(JOBS); \
	else \
		echo "fuzz: skipped, clang++ is not installed"; \
	fi

test: test-release test-sanitize test-tsan fuzz

bench: build-release
	@for b in build/$(RELEASE_PRESET)/bin/bench_*; do echo "== $$b"; $$b; done

# Every C++ file under version control.
CXX_FILES = git ls-files '*.cpp' '*.hpp'

format: | deps
	@$(CXX_FILES) | xargs clang-format -i

# Fails, naming each file and line, where `make format` would change something.
format-check: | deps
	@$(CXX_FILES) | xargs clang-format --dry-run -Werror

# Every file of the build's compilation database, JOBS at a time.
tidy: build/$(RELEASE_PRESET)/build.ninja
	@run-clang-tidy -p build/$(RELEASE_PRESET) -j $(JOBS) -quiet

clean:
	rm -rf build
