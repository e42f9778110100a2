/*
 * Creates the fields of a model to suit its grid and settings, after finding out whether they fit
 * in memory. createArrays is the one list of what is needed, and an Allocator walks it twice:
 * first on a dry run that only adds up bytes, then to create the fields. Fields that already exist
 * are passed over both times, so a repeated fvalloc adds only what new settings call for. The grid
 * sizes and lnumber must therefore be final before the first call. Failures leave as a FatalError
 * or through fail.
 */
#include "core/model/arrays.h"

#include "core/base/log.h"
#include "core/base/status.h"

#include <algorithm>
#include <new>

#include <unistd.h>

namespace juvor {
namespace {

/// Gives empty fields their extents and counts the bytes; on a dry run it only counts.
class Allocator {
public:
    // Three more than the number of nodes gives the indexes 0 to n + 2: 20 nodes make 23 entries.
    // The long constants keep the sum from overflowing an int.
    Allocator(const Model& model, bool dryRun)
        : gridExtents_{model.grid.xnumber + 3L, model.grid.ynumber + 3L, model.grid.znumber + 3L},
          lnumber_(model.settings.lnumber), dryRun_(dryRun)
    {
    }

    /// Fields over the first one, two or three directions of the grid.
    template <typename... Fields>
    void create(Fields&... fields)
    {
        (createOverGrid(fields), ...);
    }

    /// One field for each sediment size from `firstSize` on.
    template <typename... Fields>
    void createPerSize(int firstSize, std::vector<Fields>&... families)
    {
        (families.resize(lnumber_ + 1), ...);
        // The vectors have lnumber + 1 places so that a size is its own index. With firstSize = 1,
        // place 0 stays an empty field. The resizing happens on a dry run too, which is why
        // fitsInMemory cannot take a const model.
        for (int size = firstSize; size <= lnumber_; ++size)
            create(families[size]...);
    }

    // One more than the number of joints, because joints are counted from 1.
    void createPerJoint(Field<double, 4>& field, int joints)
    {
        createWith(field,
                   {joints + 1, std::tuple_size_v<PerEquation<double>>, gridExtents_[1], gridExtents_[2]});
    }

    /// A real number, because absurd sizes overflow any whole one.
    double bytes() const { return bytes_; }

private:
    // The rank alone decides the directions: one runs along i, two over i and j, three over i, j
    // and k.
    template <typename T, std::size_t Rank>
    void createOverGrid(Field<T, Rank>& field)
    {
        typename Field<T, Rank>::Extents extents;
        std::copy_n(gridExtents_.begin(), Rank, extents.begin());
        createWith(field, extents);
    }

    template <typename T, std::size_t Rank>
    void createWith(Field<T, Rank>& field, const typename Field<T, Rank>::Extents& extents)
    {
        // An existing field is neither resized nor counted, even if the grid has changed since.
        if (!field.empty())
            return;
        if (!dryRun_)
            field = Field<T, Rank>(extents);
        double size = sizeof(T);
        for (const std::ptrdiff_t extent : extents)
            size *= double(extent);
        // Added only after the field has been created, so that after a bad_alloc the sum covers
        // just the fields that were obtained. A Field3 of doubles on 20 by 5 by 11 nodes adds 23 *
        // 8 * 14 * 8 = 20608 bytes.
        bytes_ += size;
    }

    Field3::Extents gridExtents_;
    int lnumber_;
    bool dryRun_;
    double bytes_ = 0.0;
};

void createGridArrays(Model& model, Allocator& allocator)
{
    Grid& grid = model.grid;
    allocator.create(grid.xval, grid.yval, grid.zval, grid.Xc, grid.Yc);

    Geometry& g = model.geometry;
    allocator.create(g.m_dist_x, g.m_dist_y, g.m_dist_z, g.m_ar_x, g.m_ar_y, g.m_ar_z);
    allocator.create(g.m_vec_x, g.m_vec_y, g.m_vec_z, g.m_armap, g.blevel);
    allocator.create(g.dx1, g.dy1, g.dx2, g.dy2, g.dz1, g.dz2, g.dz3);

    Blocks& blocks = model.blocks;
    allocator.create(blocks.Pi1MultiBlock, blocks.Pj1MultiBlock, blocks.Pj2MultiBlock);
    allocator.create(blocks.ISkjotMB, blocks.neighbours);

    Sections& sections = model.sections;
    allocator.create(sections.ManArray, sections.avvelocity, sections.radius, sections.grade);
}

// The fields behind a condition stay empty when it does not hold, so code that uses them has to
// test the same setting. Once a setting is switched on, fvalloc must run again before they are
// used.
void createFlowArrays(Model& model, Allocator& allocator)
{
    const Settings& settings = model.settings;

    Walls& walls = model.walls;
    allocator.create(walls.WallI, walls.WallJ, walls.WallK, walls.Wall, walls.OBlok, walls.twoD, walls.Xks);
    if (settings.FlagBedPoros)
        allocator.create(walls.LevPorosBed, walls.PorosityBed);

    Flow& flow = model.flow;
    allocator.create(flow.xvel, flow.yvel, flow.zvel, flow.Pres, flow.kinen, flow.epsilon);
    allocator.create(flow.flow1, flow.flow2, flow.flow3, flow.gama, flow.diff, flow.bedshear, flow.psc);
    if (settings.MBNo > 0)
        allocator.createPerJoint(flow.MBFlow, settings.MBNo);
    if (settings.isTransient())
        allocator.create(flow.xvel_old, flow.yvel_old, flow.zvel_old, flow.kinen_old, flow.epsilon_old);

    DiscreteEquation& eq = model.equation;
    allocator.create(eq.ae, eq.aw, eq.as, eq.an, eq.wab, eq.wat, eq.wap, eq.source, eq.f, eq.invAP);
    // The sediment equation borrows the horizontal coefficients, so its second-order scheme needs
    // these fields even if no flow equation does. Its own vertical ones are catt and cabb.
    if (std::ranges::count(settings.sou, 1) > 0 || settings.SedimentScheme == 1)
        allocator.create(eq.aee, eq.aww, eq.ass, eq.ann, eq.abb, eq.att);
    if (settings.simple != 'Y')
        allocator.create(eq.invAPC);
    if (settings.RelaxRhieChow < 0.0)
        allocator.create(eq.invFlow);
}

void createSedimentArrays(Model& model, Allocator& allocator)
{
    Sediment& sediment = model.sediment;
    // These families have a size 0, for the sum or the total change; the coefficients on the next
    // line have none.
    allocator.createPerSize(0, sediment.conc, sediment.bedgrain, sediment.bedlevchange);
    allocator.createPerSize(1, sediment.at, sediment.ab, sediment.ap);
    allocator.create(sediment.BedMove, sediment.bedslope_correction, sediment.intBedSediment);
    if (model.settings.FlagTSC == 1)
        allocator.createPerSize(0, sediment.conc_old);
    if (model.settings.SedimentScheme == 1)
        allocator.createPerSize(1, sediment.catt, sediment.cabb);
}

// A field that is created elsewhere would be missing from the estimate of fitsInMemory.
void createArrays(Model& model, Allocator& allocator)
{
    createGridArrays(model, allocator);
    createFlowArrays(model, allocator);
    createSedimentArrays(model, allocator);
}

[[noreturn]] void failForMemory(double bytes)
{
    logText("Allocated %ld byte when out of memory\n", long(bytes));
    fail(Exit::FileOrMemory, "Could not allocate enough memory");
}

// Too many sizes or sections are only logged and the run goes on; too many levels end it. With 18
// sizes nothing is logged, with 19 both lines are.
void checkTableSizes(const Model& model)
{
    constexpr int kMostSizesInTables = 18;
    constexpr int kMostSectionsInTables = 297;
    if (model.settings.lnumber > kMostSizesInTables)
        logText("Error - icrease array - ns for SedimentSample\n"
                "Error - icrease array for gsize, inflow and fallvelo\n");
    if (model.grid.xnumber > kMostSectionsInTables)
        logText("Error - increase initarray index\n");
    if (model.grid.znumber > kMostLevels)
        fail(Exit::Unusable, "Error - increase zdistrib array\n");
}

} // namespace

bool fitsInMemory(Model& model)
{
    Allocator counter(model, true);
    createArrays(model, counter);
    // Compares with all the physical memory of the machine, not with what is free at the moment.
    // The product is taken in double, so it cannot overflow.
    return counter.bytes() <= double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
}

void fvalloc(Model& model)
{
    setProgram(" Initial - arrays ");
    showMessage("Initializing arrays");
    logText(" In initial - arrays \n\n");
    checkTableSizes(model);

    // The system grants more memory than it has and kills the process later, so the need is compared first.
    if (!fitsInMemory(model))
        failForMemory(0.0);
    // A new Allocator, so its sum starts at zero and does not include the dry run.
    Allocator allocator(model, false);
    try {
        createArrays(model, allocator);
    } catch (const std::bad_alloc&) {
        failForMemory(allocator.bytes());
    }

    // Megabytes of a million bytes, and only those added by this call.
    logText("End of initial - arrays\nHave allocated %7.2f Mbytes\n\n", allocator.bytes() * 1e-6);
    setMessage("Initiation of arrays o.k");
}

// Frees nothing itself. The text goes both to the log and into the exception, and the caller does
// not get control back except by catching it.
void fvfree(Exit code, std::string_view text, std::string_view place)
{
    // The arrays go with the process: a window may still be drawing from them.
    logText("%sEnd of fvfree - arrays\n", text);
    throw FatalError(code, text, place);
}

} // namespace juvor
