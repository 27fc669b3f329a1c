#pragma once
// Everything the help viewer uses of the help reader.
#include "helpview/file_slots.h"
#include "helpview/help_databases.h"
#include "helpview/memory_blocks.h"
#include "helpview/topic_lines.h"
#include "helpview/topic_ref.h"
#include "helpview/topics.h"
#include "helpview/visited_topics.h"
