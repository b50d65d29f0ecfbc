// A store session: its start and end, the list of its open file blocks and the
// checks every public operation makes on entry.

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "store/file_block.h"
#include "store/file_system.h"
#include "store/page_cache.h"
#include "store/status.h"

namespace kalvora {
namespace store {

Status SessionState::Enter() const {
  if (!initialised) return Fail(store_code::kNotInitialised);
  return Status::Ok();
}

bool SessionState::IsOpenFileBlock(FileBlock* fb) const {
  return fb != nullptr && std::find(open.begin(), open.end(), fb) != open.end() && fb->tag == kFileBlockTag;
}

Status SessionState::EnterFileBlock(FileBlock* fb) const {
  STORE_RETURN_IF_ERROR(Enter());
  // The list is searched before the tag is read, so a stale pointer is never followed.
  if (!IsOpenFileBlock(fb)) return Fail(store_code::kInvalidFileBlock);
  return Status::Ok();
}

Status SessionState::EnterIndex(FileBlock* fb, int index) const {
  STORE_RETURN_IF_ERROR(EnterFileBlock(fb));
  if (index < 1 || index > fb->indexCount) return Fail(store_code::kBadIndexNumber);
  return Status::Ok();
}

Status SessionState::RegisterOpen(FileBlock* fb) {
  try {
    open.push_back(fb);
  } catch (const std::bad_alloc&) {
    return Fail(store_code::kNoMemoryOpening);
  }
  return Status::Ok();
}

void SessionState::UnregisterOpen(FileBlock* fb) { open.erase(std::remove(open.begin(), open.end(), fb), open.end()); }

Status SessionState::SectionBuffer(size_t size, uint8_t*& buffer) {
  if (section.size() < size) {
    try {
      section.resize(size);
    } catch (const std::bad_alloc&) {
      return Fail(store_code::kNoMemorySectionBuffer);
    }
  }
  buffer = section.data();
  return Status::Ok();
}

}  // namespace store

namespace {

// The one thing the store keeps for the whole process: the sessions that are
// started, so that the end of the process (std::exit, or a session in a
// static) still closes their file blocks properly. A plain pointer with
// constant initialisation: nothing is destroyed behind our back.
constinit std::vector<StoreSession*>* g_started = nullptr;
constinit bool g_exitHandlerRegistered = false;

void CloseAllAtExit() {
  if (g_started == nullptr) return;
  const std::vector<StoreSession*> sessions = *g_started;
  for (StoreSession* session : sessions) (void)session->ExitStore();
}

void Started(StoreSession* session) {
  if (g_started == nullptr) g_started = new std::vector<StoreSession*>();
  g_started->push_back(session);
  if (!g_exitHandlerRegistered) {
    std::atexit(CloseAllAtExit);
    g_exitHandlerRegistered = true;
  }
}

void Ended(StoreSession* session) {
  if (g_started == nullptr) return;
  g_started->erase(std::remove(g_started->begin(), g_started->end(), session), g_started->end());
}

}  // namespace

using namespace store;

StoreSession::StoreSession() : StoreSession(RealFileSystem()) {}

StoreSession::StoreSession(store::FileSystem& fs) : state_(std::make_unique<SessionState>(fs)) {}

StoreSession::~StoreSession() {
  Ended(this);
  // Nobody is left to read the status: a file block that does not close is
  // left marked and gets rebuilt at the next start.
  if (!state_->initialised) return;
  if (!ExitStore().ok()) {
    while (!state_->open.empty()) DiscardFileBlock(state_->open.front());
  }
}

bool StoreSession::StoreInitialised() const { return state_->initialised; }

store::FileSystem& StoreSession::FileSystem() const { return *state_->fs; }

Status StoreSession::InitStore() {
  if (state_->initialised) return Fail(store_code::kAlreadyInitialised);
  if (!state_->cache.Allocate()) return Fail(store_code::kTooFewBuffers);
  try {
    state_->section.resize(32);
  } catch (const std::bad_alloc&) {
    state_->cache.Release();
    return Fail(store_code::kTooFewBuffers);
  }
  try {
    Started(this);
  } catch (const std::bad_alloc&) {
    state_->cache.Release();
    return Fail(store_code::kTooFewBuffers);
  }
  state_->initialised = true;
  return Status::Ok();
}

Status StoreSession::ExitStore() {
  STORE_RETURN_IF_ERROR(state_->Enter());
  Status first;
  const std::vector<FileBlock*> blocks = state_->open;
  for (FileBlock* fb : blocks) {
    FileBlock* handle = fb;
    const Status s = CloseFileBlock(handle);
    if (!s.ok() && first.ok()) first = s;
  }
  if (!first.ok()) return first;
  state_->cache.Release();
  state_->initialised = false;
  Ended(this);
  return Status::Ok();
}

}  // namespace kalvora
