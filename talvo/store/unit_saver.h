// Saving the units just parsed on a thread of its own, so that neither the parse workers nor
// the merge wait for the database: units are handed over from any thread and saved in the
// order they come, in the store's batches.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "talvo/parse/parse_unit.h"
#include "talvo/store/model_store.h"
#include "talvo/work/work_queue.h"

namespace talvo {

class UnitSaver {
 public:
  // Nothing else uses the store until Finish.
  explicit UnitSaver(ModelStore& store);
  ~UnitSaver();
  UnitSaver(const UnitSaver&) = delete;
  UnitSaver& operator=(const UnitSaver&) = delete;

  // Encodes the unit on the calling thread and hands it over; its model is left as it is.
  void Save(const ParsedUnit& unit);
  // True once a unit could not be saved (the store's Error() says why, from then on): the
  // units after it are not saved.
  bool Failed() const { return failed_.load(std::memory_order_acquire); }
  // No more units come: those handed over are saved and committed, and the journal copied
  // into the database, meanwhile (Finish waits for it).
  void Close();
  // Waits until every unit handed over is saved and committed; false when one could not be.
  bool Finish();

 private:
  struct Job {
    ParsedUnit unit;  // all but the model, of which only the source's name
    std::string encoded;
  };
  void Work();

  ModelStore& store_;
  WorkQueue<Job> jobs_;
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace talvo
