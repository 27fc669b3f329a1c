#include "talvo/store/load_saved.h"

#include <atomic>
#include <memory>

#include "talvo/work/task_pool.h"

namespace talvo {
namespace {

// Units decoded ahead of the one merged next are held in memory, a few per thread, and no more
// than this much of them encoded (a unit that read many headers decodes to some 20 times its
// encoded size).
constexpr std::size_t kEncodedBytesAhead = 4 << 20;

// The rows of one source's unit and what became of them on a worker.
struct Slot {
  bool saved = false;  // rows were read
  std::size_t bytes = 0;  // of the encoded model
  ModelStore::SavedRows rows;
  ModelStore::Saved outcome = ModelStore::Saved::Changed;
  ParsedUnit unit;
  PreparedUnit prepared;
  std::atomic<bool> ready{false};
};

}  // namespace

void LoadSavedUnits(ModelStore& store, const std::vector<std::string>& sources, unsigned jobs,
                    std::vector<std::string>& toParse, ModelBuilder& builder,
                    const std::function<void(ParsedUnit&, PreparedUnit&)>& use) {
  const std::size_t ahead = 4 * static_cast<std::size_t>(jobs > 0 ? jobs : 1);
  std::size_t bytesAhead = 0;  // encoded, of the units read and not yet merged
  std::vector<std::unique_ptr<Slot>> slots(sources.size());
  TaskPool pool(jobs > 1 ? jobs - 1 : 0);
  std::size_t next = 0;  // the next source whose rows are read
  auto readNext = [&] {
    Slot& slot = *(slots[next] = std::make_unique<Slot>());
    slot.saved = !store.Damaged() && store.Read(CleanPath(sources[next]), slot.rows);
    slot.bytes = slot.rows.model.size();
    bytesAhead += slot.bytes;
    ++next;
    if (!slot.saved) {
      slot.ready = true;
      return;
    }
    pool.Add([&store, &builder, &slot] {
      slot.outcome = store.Unpack(slot.rows, slot.unit);
      slot.rows = {};
      if (slot.outcome == ModelStore::Saved::Used) slot.prepared = builder.Prepare(std::move(slot.unit.model));
      slot.ready = true;
    });
  };
  bool damaged = false;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    while (next < sources.size() && (next == i || (next < i + ahead && bytesAhead < kEncodedBytesAhead))) readNext();
    Slot& slot = *slots[i];
    pool.RunUntil([&] { return slot.ready.load(); });
    damaged = damaged || store.Damaged() || (slot.saved && slot.outcome == ModelStore::Saved::Damaged);
    if (!damaged) {
      if (slot.saved && slot.outcome == ModelStore::Saved::Used) use(slot.unit, slot.prepared);
      else toParse.push_back(sources[i]);
    }
    bytesAhead -= slot.bytes;
    slots[i].reset();
    if (damaged) break;
  }
  // Units still being decoded finish before their slots go.
  pool.RunUntil([&] {
    for (std::size_t i = 0; i < next; ++i) {
      if (slots[i] && !slots[i]->ready.load()) return false;
    }
    return true;
  });
  if (damaged) store.SetDamaged();
}

}  // namespace talvo
