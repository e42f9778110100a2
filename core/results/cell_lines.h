#pragma once

#include "core/base/loops.h"
#include "core/base/output_file.h"

#include <string>
#include <vector>

namespace juvor {

/// Writes what appendLine(text, i, j, k) makes of every cell of the box, in loop order.
/// Each thread formats one i-plane at a time, so a large file is never held in memory.
template <typename AppendLine>
void writeCellLines(OutputFile& file, const Box& box, const AppendLine& appendLine)
{
    const int planesAtOnce = teamSizeFor(box.size());
    std::vector<std::string> texts(planesAtOnce);
    for (int first = box.i.first; first <= box.i.last && file.good(); first += planesAtOnce) {
        const Range planes = Range{first, first + planesAtOnce - 1}.within(box.i);
        inTeam(planesAtOnce, [&](TeamMember member) {
            // Neighbours in the vector share a cache line, so the text grows elsewhere.
            std::string text = std::move(texts[member.number]);
            forEachCellInOrder({member.shareOf(planes), box.j, box.k},
                               [&](int i, int j, int k) { appendLine(text, i, j, k); });
            texts[member.number] = std::move(text);
        });
        for (std::string& text : texts) {
            file.write(text);
            text.clear();
        }
    }
}

} // namespace juvor
