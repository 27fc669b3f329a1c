#include "talvo/store/load_saved.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "talvo/store/unit_stager.h"
#include "talvo/work/task_pool.h"
#include "talvo/work/work_queue.h"

namespace talvo {
namespace {

// Units decoded ahead of the one merged next are held in memory, a few per thread, and no more
// than this much of them encoded (a unit that read many headers decodes to some 20 times its
// encoded size).
constexpr std::size_t kEncodedBytesAhead = 4 << 20;
// Units whose functions are merged wait at most this many for the rest of their merging.
constexpr std::size_t kBehind = 4;

// The rows of one source's unit and what became of them on a worker.
template <class Prepared>
struct SavedSlot {
  bool saved = false;    // rows were read
  bool damaged = false;  // the database could not be read
  std::size_t bytes = 0;  // of the encoded model
  ModelStore::SavedRows rows;
  ModelStore::Saved outcome = ModelStore::Saved::Changed;
  ParsedUnit unit;
  Prepared prepared;
  std::atomic<bool> ready{false};
};

}  // namespace

template <class Merge>
void LoadSavedUnits(ModelStore& store, const std::vector<std::string>& sources, unsigned jobs,
                    std::vector<std::string>& toParse, Merge& builder,
                    const std::function<void(ParsedUnit&, const typename Merge::Prepared&)>& told,
                    const std::function<void()>& freed) {
  using Slot = SavedSlot<typename Merge::Prepared>;
  const std::size_t ahead = 4 * static_cast<std::size_t>(jobs > 0 ? jobs : 1);
  std::vector<Slot> slots(sources.size());
  // The decoding workers leave a core each to this thread, the reader and the second half of
  // merging: more of them only wait for each other's memory.
  TaskPool pool(jobs > 4 ? jobs - 3 : (jobs > 1 ? 1 : 0));
  // The rows are read off the connection ahead of the merging: on a thread of their own when
  // there are several, so that reading and merging go on at once; otherwise between merges.
  std::mutex mutex;
  std::condition_variable room;
  std::size_t next = 0;        // the next source whose rows are read
  std::size_t merged = 0;      // sources merged (or to be parsed)
  std::size_t bytesAhead = 0;  // encoded, of the units read and not yet merged
  bool stop = false;
  auto hasRoom = [&] { return next == merged || (next < merged + ahead && bytesAhead < kEncodedBytesAhead); };
  // Reads the next source's rows and hands them to the pool; false when it cannot (no room
  // and `wait` false, or nothing left, or stopped). Called with the lock held.
  auto readOne = [&](std::unique_lock<std::mutex>& lock, bool wait) {
    if (wait) room.wait(lock, [&] { return stop || hasRoom(); });
    if (stop || next >= sources.size() || !hasRoom()) return false;
    Slot& slot = slots[next];
    const std::string& source = sources[next];
    ++next;
    lock.unlock();
    slot.saved = !store.Damaged() && store.Read(CleanPath(source), slot.rows);
    slot.damaged = store.Damaged();
    slot.bytes = slot.rows.model.size();
    pool.Add([&store, &builder, &slot, &freed] {
      if (slot.saved) {
        slot.outcome = store.Unpack(slot.rows, slot.unit);
        slot.rows = {};
        if (slot.outcome == ModelStore::Saved::Used) slot.prepared = builder.Prepare(std::move(slot.unit.model));
        if (freed) freed();
      }
      slot.ready = true;
    });
    lock.lock();
    bytesAhead += slot.bytes;
    return true;
  };
  std::thread reader;
  if (jobs > 1) {
    reader = std::thread([&] {
      std::unique_lock<std::mutex> lock(mutex);
      while (readOne(lock, true)) {
      }
    });
  }
  // Each unit's second half of merging is done on a thread of its own too, a few units behind.
  WorkQueue<Slot*> behind(kBehind);  // units whose functions are merged
  std::thread structure;
  if (jobs > 1) {
    structure = std::thread([&] {
      while (const std::optional<Slot*> queued = behind.Pop()) {
        Slot& slot = **queued;
        builder.AddStructure(slot.prepared);
        slot.prepared = {};
        if (freed) freed();
        {
          std::lock_guard<std::mutex> lock(mutex);
          bytesAhead -= slot.bytes;
        }
        room.notify_one();
      }
    });
  }
  bool damaged = false;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (!reader.joinable()) {
      std::unique_lock<std::mutex> lock(mutex);
      while (readOne(lock, false)) {
      }
    }
    Slot& slot = slots[i];
    pool.WaitUntil([&] { return slot.ready.load(); });
    damaged = damaged || slot.damaged || (slot.saved && slot.outcome == ModelStore::Saved::Damaged);
    const bool used = !damaged && slot.saved && slot.outcome == ModelStore::Saved::Used;
    if (used) {
      builder.AddFunctions(slot.prepared);
      told(slot.unit, slot.prepared);
      slot.unit = {};
      if (!structure.joinable()) {
        builder.AddStructure(slot.prepared);
        slot.prepared = {};
        if (freed) freed();
      }
    } else if (!damaged) {
      toParse.push_back(sources[i]);
    }
    // A unit handed on for its second half still counts among the bytes ahead until it is done.
    const bool handedOn = used && structure.joinable();
    {
      std::lock_guard<std::mutex> lock(mutex);
      merged = i + 1;
      stop = damaged;
      if (!handedOn) bytesAhead -= slot.bytes;
    }
    room.notify_one();
    if (handedOn) behind.Push(&slot);
    if (damaged) break;
  }
  if (structure.joinable()) {
    behind.Close();
    structure.join();
  }
  if (reader.joinable()) reader.join();
  // Units still being decoded finish before their slots go.
  pool.RunUntil([&] {
    for (std::size_t i = 0; i < next; ++i) {
      if (!slots[i].ready.load()) return false;
    }
    return true;
  });
  if (damaged) store.SetDamaged();
}

template void LoadSavedUnits(ModelStore&, const std::vector<std::string>&, unsigned, std::vector<std::string>&,
                             ModelBuilder&, const std::function<void(ParsedUnit&, const PreparedUnit&)>&,
                             const std::function<void()>&);
template void LoadSavedUnits(ModelStore&, const std::vector<std::string>&, unsigned, std::vector<std::string>&,
                             UnitStager&, const std::function<void(ParsedUnit&, const StagedUnit&)>&,
                             const std::function<void()>&);

}  // namespace talvo
