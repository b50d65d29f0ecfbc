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

.PHONY: check-almanac all setup configure build run test test-sanitize bench fuzz data screenshots check-data install deb tidy clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVORA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

data: build
	@scripts/build-data.sh $(BUILD)

# The converted world holidays as the program shows them, against date-holidays (about a minute),
# then the tables' counts, spread over the year, duplicates and writing rules (fails on a rule).
check-data: data
	@cd tools/import && node check-feiertage.js --kalvoraw $(CURDIR)/$(BUILD)/kalvoraw --data $(CURDIR)/$(BUILD)/data
	@cd tools/import && node check-tabellen.js --data $(CURDIR)/data --src $(CURDIR)/$(BUILD)/data-src

# The same table report, failing also on every promise of the full almanac not yet kept
# (the list PROMISES in tools/import/check-tabellen.js).
check-almanac: data
	@cd tools/import && node check-tabellen.js --strict --data $(CURDIR)/data --src $(CURDIR)/$(BUILD)/data-src

# Pictures of the windows and dialogs over the default almanac, into build/screenshots.
screenshots: data
	QT_QPA_PLATFORM=offscreen $(BUILD)/kalvora-screenshots $(CURDIR)/$(BUILD)/data $(CURDIR)/$(BUILD)/screenshots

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

# Kills programs that change the files at random moments and checks the files after each kill;
# the store's program also starts 2 to 8 day pages together on fresh data (STRESS_ROUNDS rounds).
STRESS_KILLS ?= 1000
STRESS_ROUNDS ?= 500
.PHONY: stress
stress: data
	@STRESS_ROUNDS=$(STRESS_ROUNDS) scripts/run-stress.sh $(BUILD) $(STRESS_KILLS)

bench: data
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
