# The commands of the README: `make run`, `make test` and `make package`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test package deps build

# The start dialog's search for sensors goes to this loopback address, where
# `build/bin/fieldsmith-emulator` answers by default; never to the network.
DISCOVERY_TARGET ?= 127.0.0.1:1900

run: build
	FIELDSMITH_DISCOVERY_TARGET=$(DISCOVERY_TARGET) ./$(BUILD_DIR)/bin/fieldsmith

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The Debian package, written into $(BUILD_DIR)/ (dependencies found by dpkg-shlibdeps).
package: build
	cmake --build $(BUILD_DIR) --target package

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j$(JOBS)
