// Process-wide state of the store. Only trivially destructible globals with
// constant initialisation live here, so no order of static construction or
// destruction can bite; the end of the process closes open file blocks through
// an atexit handler registered by the first InitStore.

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "store/file_block.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora {

constinit bool StoreOk = true;
constinit uint16_t StoreError = 0;

namespace store {
namespace {

constinit bool g_initialised = false;
constinit bool g_exitHandlerRegistered = false;
constinit std::vector<FileBlock*>* g_open = nullptr;  // in opening order
constinit std::vector<uint8_t>* g_section = nullptr;

void CloseAllAtExit() {
  if (g_initialised) ExitStore();
}

}  // namespace

bool EnterStore() {
  ResetStatus();
  if (!g_initialised) return Fail(store_code::kNotInitialised);
  return true;
}

bool IsOpenFileBlock(FileBlock* fb) {
  return fb != nullptr && g_open != nullptr && std::find(g_open->begin(), g_open->end(), fb) != g_open->end() &&
         fb->tag == kFileBlockTag;
}

bool EnterFileBlock(FileBlock* fb) {
  if (!EnterStore()) return false;
  // The list is searched before the tag is read, so a stale pointer is never followed.
  if (!IsOpenFileBlock(fb)) return Fail(store_code::kInvalidFileBlock);
  return true;
}

bool EnterIndex(FileBlock* fb, int index) {
  if (!EnterFileBlock(fb)) return false;
  if (index < 1 || index > fb->indexCount) return Fail(store_code::kBadIndexNumber);
  return true;
}

bool RegisterOpen(FileBlock* fb) {
  try {
    g_open->push_back(fb);
  } catch (const std::bad_alloc&) {
    return Fail(store_code::kNoMemoryOpening);
  }
  return true;
}

void UnregisterOpen(FileBlock* fb) {
  if (g_open == nullptr) return;
  g_open->erase(std::remove(g_open->begin(), g_open->end(), fb), g_open->end());
}

uint8_t* SectionBuffer(size_t size) {
  if (g_section == nullptr) return nullptr;
  if (g_section->size() < size) {
    try {
      g_section->resize(size);
    } catch (const std::bad_alloc&) {
      Fail(store_code::kNoMemorySectionBuffer);
      return nullptr;
    }
  }
  return g_section->data();
}

}  // namespace store

using namespace store;

bool StoreInitialised() { return g_initialised; }

void InitStore() {
  ResetStatus();
  if (g_initialised) {
    Fail(store_code::kAlreadyInitialised);
    return;
  }
  if (!AllocatePageBuffers()) {
    Fail(store_code::kTooFewBuffers);
    return;
  }
  try {
    if (g_open == nullptr) g_open = new std::vector<FileBlock*>();
    if (g_section == nullptr) g_section = new std::vector<uint8_t>(32);
  } catch (const std::bad_alloc&) {
    ReleasePageBuffers();
    Fail(store_code::kTooFewBuffers);
    return;
  }
  g_initialised = true;
  if (!g_exitHandlerRegistered) {
    std::atexit(CloseAllAtExit);
    g_exitHandlerRegistered = true;
  }
}

void ExitStore() {
  ResetStatus();
  if (!g_initialised) {
    Fail(store_code::kNotInitialised);
    return;
  }
  uint16_t firstError = 0;
  const std::vector<FileBlock*> blocks = *g_open;
  for (FileBlock* fb : blocks) {
    FileBlock* handle = fb;
    CloseFileBlock(handle);
    if (!StoreOk && firstError == 0) firstError = StoreError;
  }
  if (firstError != 0) {
    Fail(firstError);
    return;
  }
  ReleasePageBuffers();
  g_initialised = false;
  ResetStatus();
}

}  // namespace kalvora
