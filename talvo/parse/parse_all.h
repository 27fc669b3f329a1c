// Parsing every translation unit, several at a time: each worker thread has its own libclang
// index and takes the next source in turn, or the one an admission lets start; each unit is
// handed on with its position among the sources.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "talvo/parse/parse_admission.h"
#include "talvo/parse/parse_unit.h"

namespace talvo {

// Called as each unit finishes, on the thread that called ParseAll while the workers go on,
// with the unit's position among the sources; it may take the unit's model, which is dropped
// afterwards.
using UnitFinished = std::function<void(std::size_t index, ParsedUnit& unit)>;

// The number of workers: TALVO_JOBS when it holds a number above 0, otherwise every core.
unsigned ParseJobs();

// Called first thing, before any thread starts. libclang runs each parse on a thread it starts
// for that parse alone, unless told not to: our workers are threads already, and a thread
// started and ended for every source costs each time (its stack is handed back page by page,
// which every other thread of the process feels). libclang still recovers from a crash in the
// parse, on the worker's own thread, whose stack is as large as libclang's would be.
void ParseOnTheWorkersThemselves();

// Runs task(index, i) for every i below `count` on `jobs` threads, each taking the next i in
// turn with a libclang CXIndex of its own.
using WorkerTask = std::function<void(void* index, std::size_t i)>;
void OnWorkers(std::size_t count, unsigned jobs, const WorkerTask& task);

// `onWorker`, when given, is called first for each unit on the thread that parsed it (several
// at a time, each with a unit of its own): for work on a unit that need not wait its turn.
// With `admission` (made for these sources) each parse starts when it admits it, and in the
// order it chooses; otherwise the sources are parsed in turn, `jobs` at a time.
void ParseAll(const std::vector<std::string>& sources, const ParseRules& rules, unsigned jobs,
              const UnitFinished& finished, const UnitFinished& onWorker = {}, ParseAdmission* admission = nullptr);

}  // namespace talvo
