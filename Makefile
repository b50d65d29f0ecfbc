# The two everyday commands are `make run` and `make test`; both install what is missing first.
BUILD   ?= build
SANBUILD ?= build-sanitize
FUZZDIR ?= build-fuzz
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc)
FUZZ_SECONDS ?= 600
# Warnings are errors, in CI and in a local build alike, so that none piles up unseen
# (`make WERROR=OFF ...` shows them without stopping).
WERROR ?= ON

.PHONY: all setup configure build run test test-sanitize stress bench fuzz data check-data install deb tidy clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

data: build
	@scripts/build-data.sh $(BUILD)

# The converted world holidays as the program shows them, against date-holidays (about a minute).
check-data: data
	@cd tools/import && node check-feiertage.js --kalvoraw $(CURDIR)/$(BUILD)/kalvoraw --data $(CURDIR)/$(BUILD)/data

run: data
	KALVORA_DIR=$(CURDIR)/$(BUILD)/data $(BUILD)/kalvoraw

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole test suite once more in a second tree built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any fault they find fails the run.
test-sanitize: setup
	@cmake -S . -B $(SANBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORA_WERROR=$(WERROR) -DKALVORA_SANITIZE=ON >/dev/null
	@cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# 1,000 kills of the first start and 500 rounds of 2 to 8 concurrent day pages, each followed by
# a full check of every block (docs/reliability.md). A few minutes.
STRESS_KILLS ?= 1000
STRESS_ROUNDS ?= 500
stress: data
	$(BUILD)/kalvora-stress $(BUILD)/kalvoraw $(BUILD)/data $(STRESS_KILLS) $(STRESS_ROUNDS)

bench: build
	@scripts/run-bench.sh $(BUILD)

fuzz:
	@scripts/setup.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORA_FUZZ=ON >/dev/null
	@cmake --build $(FUZZDIR) -j $(JOBS)
	@scripts/run-fuzz.sh $(FUZZDIR) $(FUZZ_SECONDS)

install: data
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package kalvoraw_<version>_<arch>.deb in the build tree (docs/packaging.md).
deb: data
	@scripts/build-deb.sh $(BUILD)

# The checks of .clang-tidy over every source file of the build (a few minutes).
tidy: build
	@run-clang-tidy-14 -quiet -p $(BUILD) -j $(JOBS) '$(CURDIR)/(src|tools)/' 2>/dev/null | grep -E 'warning:|error:' || echo "tidy: nothing found"

clean:
	rm -rf $(BUILD) $(FUZZDIR)
