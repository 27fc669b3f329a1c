// A report: a text file "<output>.<extension>" written from the program model through the
// page writer. The table of reports (report_table.cpp) says which switches ask for each one.
#pragma once

#include <span>
#include <string>

#include "talvo/cli/run_settings.h"
#include "talvo/model/model_parts.h"
#include "talvo/model/model_view.h"
#include "talvo/model/program.h"
#include "talvo/pages/page_writer.h"
#include "talvo/pages/tree_glyphs.h"

namespace talvo {

class TaskPool;

struct ReportContext {
  const ModelView& model;
  const ModelParts& parts;  // each source's structure and each definition's details
  const RunSettings& settings;
  const TreeGlyphs& glyphs;
  bool showFiles = true;   // -Y 2 off
  bool extraIndent = true; // -Y 1 off
  // Where a writer may share out work of its own (the threads that write the reports), or none.
  TaskPool* pool = nullptr;
};

struct ReportKind {
  const char* extension;
  const char* name;  // the page title
  bool (*wanted)(const settings::OptionSet& options);
  void (*write)(const ReportContext& context, PageWriter& out);
  bool paged = true;  // false: written as plain lines (the tag file that editors read)
  int cost = 1;       // how long it takes to write, roughly, beside the others: the longest start first
  // What it holds while it is written, roughly: kilobytes whatever the size, and bytes for
  // each function of the model (its own tables of them).
  int holdKilobytes = 1024;
  int holdPerFunction = 0;
};

// What `kind` is expected to hold while it is written from `model`, in kilobytes.
long ExpectedHold(const ReportKind& kind, const ModelView& model);

// Every report this analyser writes, in the order they are written.
std::span<const ReportKind> ReportTable();

// Report writers.
void WriteSystemList(const ReportContext& context, PageWriter& out);
void WriteFunctionSummary(const ReportContext& context, PageWriter& out);
void WriteFunctionXref(const ReportContext& context, PageWriter& out);
void WriteSystemXref(const ReportContext& context, PageWriter& out);
void WriteFilesIndex(const ReportContext& context, PageWriter& out);
void WriteTagFile(const ReportContext& context, PageWriter& out);
void WriteSummaryTree(const ReportContext& context, PageWriter& out);
void WriteDetailedTree(const ReportContext& context, PageWriter& out);
void WriteMetrics(const ReportContext& context, PageWriter& out);
void WriteListing(const ReportContext& context, PageWriter& out);
void WriteCommentDocs(const ReportContext& context, PageWriter& out);
void WriteIdentifierList(const ReportContext& context, PageWriter& out);
void WriteIdentifierSummary(const ReportContext& context, PageWriter& out);
void WriteIdentifierXref(const ReportContext& context, PageWriter& out);
void WriteIdentifierSystemXref(const ReportContext& context, PageWriter& out);
void WriteClassTree(const ReportContext& context, PageWriter& out);

}  // namespace talvo
