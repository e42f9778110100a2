/*
 * Ties the first column of each added block to cells on a bank of its host and derives the
 * neighbours of the columns from these ties. hostLink computes a tie from the block's start and
 * the grid's width, and writeLinks stores it in both directions. A conflicting block overwrites
 * entries of an earlier one, so the checks follow a link one way and back the other to see whether
 * they return to where they began.
 */
#include "core/grid/block_links.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/grid/corners.h"

namespace juvor {
namespace {

/// The added cell that lies against a host on either bank.
template <typename SomeBlocks>
auto& backLink(SomeBlocks& blocks, Column host)
{
    return host.j == 2 ? blocks.Pj1MultiBlock(host.i) : blocks.Pj2MultiBlock(host.i);
}

void writeLinks(const Grid& grid, const Settings& settings, Blocks& blocks)
{
    // Clearing first makes an index of 0 mean "no link", which the checks and the listing rely on.
    blocks.Pi1MultiBlock.fill({});
    blocks.Pj1MultiBlock.fill({});
    blocks.Pj2MultiBlock.fill({});
    blocks.ISkjotMB.fill(0);
    for (int block = 1; block <= settings.MBNo; ++block) {
        const int joint = settings.MBSkjot[block];
        blocks.ISkjotMB(joint) = 1;
        for (int j = 2; j <= grid.ynumber; ++j) {
            const Column cell{joint + 1, j};
            blocks.Pi1MultiBlock(cell) = hostLink(grid, settings, block, j);
            backLink(blocks, blocks.Pi1MultiBlock(cell).host) = cell;
        }
    }
}

/// Finds two blocks that share a joint: the later one has taken the cells of the earlier.
void checkHosts(const Grid& grid, const Blocks& blocks)
{
    // If blocks 1 and 2 have the same joint, block 2 replaces the hosts of block 1's cells, but
    // the old hosts still point to those cells. Following such a host to its cell then names
    // another host.
    for (int i = 2; i <= grid.xnumber; ++i) {
        const bool onRightBank = blocks.Pj1MultiBlock(i).i != 0;
        const Column host{i, onRightBank ? 2 : grid.ynumber};
        const Column cell = backLink(blocks, host);
        const Column named = blocks.Pi1MultiBlock(cell).host;
        if (cell.i == 0 || named == host)
            continue;
        // 1 and 2 stand for the right bank, 3 and 4 for the left; the even numbers mean that the
        // cell names a host with the same i on the other bank.
        const int check = (onRightBank ? 1 : 3) + (named.i == i ? 1 : 0);
        std::string text =
            format("Error, MB-%d indekser: %d %d %d %d %d", check, i, cell.i, named.i, host.j, cell.j);
        if (onRightBank)
            appendFormat(text, " %d", named.j);
        fail(Exit::Refused, text);
    }
}

/// Finds two blocks that share a stretch of bank.
void checkAddedCells(const Grid& grid, const Blocks& blocks)
{
    // Here the joints differ but the hosts coincide: the later block has replaced the host's back
    // link, so the earlier block's cell does not get itself back.
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        const Column host = blocks.Pi1MultiBlock(i, j).host;
        const Column named = backLink(blocks, host);
        if (blocks.hasHost(i, j) && named != Column{i, j})
            fail(Exit::Refused, format("Error, MB-%d indekser: %d %d %d %d %d", host.j == 2 ? 6 : 7, i,
                                       host.i, named.i, j, host.j));
    });
}

std::string listLinks(const Grid& grid, const Blocks& blocks)
{
    std::string text;
    for (int i = 2; i <= grid.xnumber; ++i) {
        for (int j = 2; j <= grid.ynumber; ++j)
            if (const Column host = blocks.Pi1MultiBlock(i, j).host; host.i != 0)
                appendFormat(text, "Pi1MB(%d,%d)=%d %d\n", i, j, host.i, host.j);
        if (const Column cell = blocks.Pj1MultiBlock(i); cell.i != 0)
            appendFormat(text, "Pj1MB(%d)= %d %d\n", i, cell.i, cell.j);
        if (const Column cell = blocks.Pj2MultiBlock(i); cell.i != 0)
            appendFormat(text, "Pj2MB(%d)= %d %d\n", i, cell.i, cell.j);
    }
    return text;
}

/// The column in row j of cross-section i. Beyond a linked bank the rows run on along the added block's i.
Column acrossBanks(const Grid& grid, const Blocks& blocks, int i, int j)
{
    // The first row beyond the bank is the added cell itself and the second lies one i further: on
    // the right j = 1 gives added.i and j = 0 gives added.i + 1.
    if (const Column added = blocks.Pj1MultiBlock(i); j < 2 && added.i != 0)
        return {added.i + 1 - j, added.j};
    if (const Column added = blocks.Pj2MultiBlock(i); j > grid.ynumber && added.i != 0)
        return {added.i + j - grid.ynumber - 1, added.j};
    return {i, j};
}

Neighbours neighboursOf(const Grid& grid, const Blocks& blocks, int i, int j)
{
    Neighbours beside{.e = {i - 1, j},
                      .ee = {i - 2, j},
                      .s = acrossBanks(grid, blocks, i, j - 1),
                      .ss = acrossBanks(grid, blocks, i, j - 2),
                      .n = acrossBanks(grid, blocks, i, j + 1),
                      .nn = acrossBanks(grid, blocks, i, j + 2)};
    // The first column of a block has its host upstream instead of column i - 1. The second column
    // still has the first as e, but its ee must already jump to the host.
    if (blocks.hasHost(i, j)) {
        beside.e = blocks.Pi1MultiBlock(i, j).host;
        beside.ee = blocks.Pi1MultiBlock(i, j).behind;
    } else if (blocks.hasHost(i - 1, j)) {
        beside.ee = blocks.Pi1MultiBlock(i - 1, j).host;
    }
    return beside;
}

} // namespace

Blocks::HostLink hostLink(const Grid& grid, const Settings& settings, int block, int j)
{
    const int start = settings.MBStart[block];
    if (start >= 0)
        return {.host = {start + j - 2, 2}, .behind = {start + j - 2, 3}};
    // With ynumber = 6 and a start of -10, j = 2 gives i = 14 and j = 6 gives i = 10. A start of
    // 10 covers the same stretch on the right bank, from 10 up to 14.
    const int i = grid.ynumber - start - j;
    return {.host = {i, grid.ynumber}, .behind = {i, grid.ynumber - 1}};
}

Corners cornersOf(const Grid& grid, const Settings& settings, Column cell)
{
    // Works from the settings, not from the stored links, so it does not depend on MultiBlockInit
    // having run.
    Corners corners = ownCorners(cell);
    for (int block = 1; block <= settings.MBNo; ++block)
        if (settings.MBSkjot[block] + 1 == cell.i)
            corners = cornersAgainst(hostLink(grid, settings, block, cell.j).host, cell);
    return corners;
}

void MultiBlockInit(const Grid& grid, const Settings& settings, Blocks& blocks)
{
    // The checks need the links of all blocks in place, and neighboursOf reads links that must
    // already have passed them.
    writeLinks(grid, settings, blocks);
    checkHosts(grid, blocks);
    checkAddedCells(grid, blocks);
    forEachColumnInOrder(grid.cells(),
                         [&](int i, int j) { blocks.neighbours(i, j) = neighboursOf(grid, blocks, i, j); });

    if (settings.MBNo < 1)
        logText("Multi-block initiation of %d blocks\n", settings.MBNo);
    else
        logText("%sHave not found errors in Multi-block initiation\n", listLinks(grid, blocks));
}

} // namespace juvor
