#pragma once

#include "core/base/index.h"
#include "core/base/parallel.h"

#include <optional>
#include <span>
#include <vector>

/// Loops over a box, i outermost and k innermost. Those without InOrder in their name share the i-planes of
/// a large box among threads, so a visit must not write what the visit of another plane reads or writes.
/// No result depends on the number of threads.
namespace juvor {

template <typename Visit>
void forEachColumnInOrder(const Box& box, Visit&& visit)
{
    for (int i = box.i.first; i <= box.i.last; ++i)
        for (int j = box.j.first; j <= box.j.last; ++j)
            visit(i, j);
}

template <typename Visit>
void forEachCellInOrder(const Box& box, Visit&& visit)
{
    const Range levels = box.k;
    forEachColumnInOrder(box, [&](int i, int j) {
        for (int k = levels.first; k <= levels.last; ++k)
            visit(i, j, k);
    });
}

/// Calls visit(i). Whatever that calls is compiled into the loop, so a kernel may be split into small
/// functions.
template <typename Visit>
void forEachPlane(const Box& box, const Visit& visit)
{
    inTeam(
        teamSizeFor(box.size()), [&](TeamMember member) __attribute__((flatten)) {
            const Range planes = member.shareOf(box.i);
            for (int i = planes.first; i <= planes.last; ++i)
                visit(i);
        });
}

/// Calls visit(i, j).
template <typename Visit>
void forEachColumn(const Box& box, const Visit& visit)
{
    forEachPlane(box, [&](int i) { forEachColumnInOrder({{i, i}, box.j, box.k}, visit); });
}

/// Calls visit(i, j, k).
template <typename Visit>
void forEachCell(const Box& box, const Visit& visit)
{
    forEachPlane(box, [&](int i) { forEachCellInOrder({{i, i}, box.j, box.k}, visit); });
}

/// Gathers a T for each plane by add(T&, i, j), starting from T{}, and then the planes in ascending order
/// by merge(T& total, const T& plane).
template <typename T, typename Add, typename Merge>
T reduceOverColumns(const Box& box, const Add& add, const Merge& merge)
{
    // Kept from call to call, so that an iteration allocates nothing.
    thread_local std::vector<T> storage;
    storage.resize(box.i.size());
    const std::span<T> planes = storage;

    forEachPlane(box, [&](int plane) {
        T gathered{};
        forEachColumnInOrder({{plane, plane}, box.j, box.k}, [&](int i, int j) { add(gathered, i, j); });
        planes[plane - box.i.first] = gathered;
    });
    T total{};
    for (const T& plane : planes)
        merge(total, plane);
    return total;
}

/// The same by add(T&, i, j, k).
template <typename T, typename Add, typename Merge>
T reduceOverCells(const Box& box, const Add& add, const Merge& merge)
{
    const auto addColumn = [&add, levels = box.k](T& gathered, int i, int j) {
        for (int k = levels.first; k <= levels.last; ++k)
            add(gathered, i, j, k);
    };
    return reduceOverColumns<T>(box, addColumn, merge);
}

/// The sum of term(i, j, k).
template <typename Term>
double sumOverCells(const Box& box, const Term& term)
{
    return reduceOverCells<double>(
        box, [&](double& sum, int i, int j, int k) { sum += term(i, j, k); },
        [](double& total, double plane) { total += plane; });
}

/// The first cell in loop order for which test(i, j, k) holds.
template <typename Test>
std::optional<Cell> findCell(const Box& box, const Test& test)
{
    using Found = std::optional<Cell>;
    return reduceOverCells<Found>(
        box,
        [&](Found& found, int i, int j, int k) {
            if (!found && test(i, j, k))
                found = Cell{i, j, k};
        },
        [](Found& first, const Found& plane) { first = first ? first : plane; });
}

} // namespace juvor
