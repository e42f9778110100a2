/*
 * Turns the inflow and outflow records into ghost-cell values or joint data, and derives the norms
 * for the residuals. Without records the norms come from the inflow ghosts alone. With them the
 * order matters: the default flow is cleared if need be, the discharges are checked for balance,
 * and the mean turbulence of the inflow plane is read before a record can overwrite it. Then each
 * record is checked for closed faces, spreads its discharge over the open ones and returns its
 * momentum, from which the norms follow.
 */
#include "flow/boundary_records.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/grid/inflow_profile.h"
#include "flow/sides.h"
#include "flow/wall_flags.h"

namespace juvor {
namespace {

/// k over the square of the velocity, for a turbulence intensity of 5 %.
constexpr double kInflowIntensity = 0.0025;
constexpr Turbulence kLeastInflowTurbulence{0.001, 0.0001};

Box inflowGhosts(const Grid& grid)
{
    return kAxisI.with(grid.cells(), {1, 1});
}

Turbulence inflowTurbulenceOver(const Grid& grid, const Flow& flow, double divisor)
{
    const Box ghosts = inflowGhosts(grid);
    return {sumOverCells(ghosts, [&](int i, int j, int k) { return flow.kinen(i, j, k); }) / divisor,
            sumOverCells(ghosts, [&](int i, int j, int k) { return flow.epsilon(i, j, k); }) / divisor};
}

PerEquation<double> normsOfDefaultInflow(const Grid& grid, const Geometry& g, const Flow& flow)
{
    double momentum = 0.0;
    double mass = 0.0;
    forEachCellInOrder(inflowGhosts(grid), [&](int i, int j, int k) {
        const Vector3 area = kAxisI.areaVector(g, {i, j, k});
        const Vector3 u = flow.velocity(i, j, k);
        // Areas and fluxes count without their sign, so that faces with opposite flow add up
        // instead of cancelling.
        momentum += kWaterDensity * (std::abs(area.x) * square(u.x) + std::abs(area.y) * square(u.y));
        mass += kWaterDensity * std::abs(dot(area, u));
    });
    const auto [avgK, avgE] = inflowTurbulenceOver(grid, flow, grid.ynumber * grid.znumber);
    if (avgK < 1e-20 || avgE < 1e-22)
        fail(Exit::Unusable,
             format("Error in setting of residual (sinit)\naverage k, eps = %e %e\n", avgK, avgE),
             "next to no flow through the first cross-section (W 1)");
    // Entry 0 stays 0; then come three entries for momentum, one for mass, and the k and epsilon
    // which that mass carries.
    return {0.0, momentum, momentum, momentum, mass, mass * avgK, mass * avgE};
}

/// `momentum` in N and `mass` in kg/s pass through the model.
PerEquation<double> normsOfRecords(double momentum, double mass, double avgK)
{
    if (momentum <= 0.0 || mass <= 0.0)
        return {};
    // With 10000 kg/s, 20000 N and a density of 1000 kg/m3, the velocity is 2 m/s and the area 5
    // m2, so k is at least 0.0025 * 4 = 0.01.
    const double velocity = momentum / (mass + 1e-5);
    const double area = mass / kWaterDensity / velocity;
    const double kinen = std::max({kInflowIntensity * square(velocity), kLeastInflowTurbulence.kinen, avgK});
    return {
        0.0, momentum, momentum, momentum, mass, kinen * mass, 0.3 * kinen * std::sqrt(kinen / area) * mass};
}

void clearDefaultInflowAndOutflow(const Grid& grid, Flow& flow)
{
    // Only velocities are cleared. The ghosts keep k and epsilon, from which the mean turbulence
    // is read afterwards.
    forEachCellInOrder(inflowGhosts(grid), [&](int, int j, int k) {
        flow.setVelocity({1, j, k}, {});
        flow.setVelocity({grid.xnumber + 1, j, k}, {});
    });
    logText("Default inflow and outflow set to zero\n");
}

/// The mass flux through the model, kg/s: what leaves it or, while it only fills, what enters.
double balancedMassFlux(const Settings& settings)
{
    double in = 0.0;
    double out = 0.0;
    for (const IOData& record : settings.IO)
        (record.type == IOData::kOutflow ? out : in) += std::abs(kWaterDensity * record.discharge);
    // The difference is relative: 1000 kg/s in and 1001 out give about 0.0005 and are refused. The
    // 1e-6 in the divisor keeps it above 0 when all discharges are 0. With FlagTFS 1 the two sums
    // may differ.
    if (settings.FlagTFS != 1 && std::abs(out - in) / (in + out + 1e-6) > 1e-6)
        fail(Exit::Refused, format("Error in continuity, IO\nFluxUt = %lf, FluxTot = %lf\n", in, out));
    return out > 0.0 ? out : in;
}

Vector3 givenDirection(const IOData& record)
{
    // No component of a unit vector exceeds 1, so a larger one counts as 0: (1, 5, 0) becomes (1,
    // 0, 0). The result is not brought to length 1 here.
    const auto given = [](double component) { return component > 1.0 ? 0.0 : component; };
    return {given(record.unit1), given(record.unit2), given(record.unit3)};
}

/// The direction of the flow through a face, for water that moves towards the higher index.
Vector3 direction(const IOData& record, const Geometry& g, const BoundaryFace& face)
{
    if (record.paralell == 0)
        return face.axis.normal(g, face.face());
    if (record.paralell == 2)
        return givenDirection(record);

    // Along the grid lines: the normal of the faces that run with them, turned by a right angle.
    if (face.axis == kAxisI) {
        const Vector3 normal = g.m_vec_y(face.inner.i, face.inner.j);
        // A normal (0, 1) of the j faces turns into (1, 0), which points along i.
        return {normal.y, -normal.x, 0.0};
    }
    if (face.axis == kAxisJ) {
        const Vector3 normal = g.m_vec_x(face.inner.i, 2);
        return {-normal.y, normal.x, 0.0};
    }
    return {0.0, 0.0, 1.0};
}

/// Seen along a given direction, a face is smaller; negative if that direction points against its normal.
double effectiveArea(const IOData& record, const Geometry& g, const BoundaryFace& face)
{
    // A face of 10 m2 with its normal along x, seen along (0.8, 0.6, 0), counts as 8 m2.
    return record.paralell == 2 ? dot(face.axis.areaVector(g, face.face()), givenDirection(record))
                                : face.axis.area(g)(face.face());
}

Turbulence turbulenceOf(const IOData& record, double area, Turbulence mean, double meanVelocity)
{
    const double speed = std::abs(record.discharge / area);
    // Side 1 takes its turbulence from its own speed unless the mean k is larger: 2 m/s gives k =
    // 0.01, and an area of 4 m2 then gives epsilon = 0.0004.
    if (record.side == 1) {
        const double kinen = std::max(mean.kinen, kInflowIntensity * square(speed));
        return {kinen, 0.8 * std::pow(kinen, 1.5) / std::sqrt(std::abs(area))};
    }
    // The other sides scale the mean: at twice the mean velocity, k grows fourfold and epsilon
    // twofold. meanVelocity must not be 0.
    const double ratio = speed / meanVelocity;
    return {square(ratio) * mean.kinen, ratio * mean.epsilon};
}

void setGhostCell(const IOData& record, const BoundaryFace& face, Vector3 velocity, Turbulence turbulence,
                  Flow& flow)
{
    // The velocity passed in is meant for water moving towards the higher index. Inflow at the
    // first face has outwards -1, hence sign 1; at the last face outwards is 1, and the sign turns
    // the water back into the grid.
    const int sign = record.type == IOData::kOutflow ? face.outwards : -face.outwards;
    flow.setVelocity(face.ghost(), sign * velocity);
    flow.kinen(face.ghost()) = turbulence.kinen;
    flow.epsilon(face.ghost()) = turbulence.epsilon;
}

/// Water that enters through a joint moves towards the lower index.
void setJointData(const IOData& record, Cell cell, double mass, Vector3 u, Turbulence turbulence, Flow& flow)
{
    // An outflow hands over only its mass, and the other entries are 0. For an inflow, mass and
    // horizontal momentum get a minus because the water runs against u, while the vertical part
    // keeps its sign.
    const PerEquation<double> data = record.type == IOData::kOutflow
                                         ? PerEquation<double>{mass}
                                         : PerEquation<double>{-mass,
                                                               -mass * u.x,
                                                               -mass * u.y,
                                                               mass * u.z,
                                                               0.0,
                                                               mass * turbulence.kinen,
                                                               mass * turbulence.epsilon};
    for (int q = 0; q < std::ssize(data); ++q)
        flow.MBFlow(record.joint(), q, cell.j, cell.k) = data[q];
}

/// Water cannot pass a face that a wall closes: the bank, the bed, or a W 4, until a W 4 ... 0 opens it.
bool isClosed(const Model& model, const BoundaryFace& face)
{
    // The order matters: wall flags are looked up only for cells inside the grid, and a face
    // beside any other cell counts as open.
    return model.grid.cells().contains(face.inner) &&
           isWalled(model.walls, face.axis, face.inner, face.outwards);
}

/// Refuses a record whose faces are all closed, and names one that is partly closed.
void requireOpenFaces(const Model& model, int number)
{
    const IOData& record = model.settings.IO[number - 1];
    int faces = 0;
    int closed = 0;
    std::optional<Cell> first;
    forEachFaceOf(record, model.grid, model.settings, [&](const BoundaryFace& face) {
        ++faces;
        if (isClosed(model, face)) {
            ++closed;
            first = first.value_or(face.inner);
        }
    });
    if (closed == 0)
        return;
    const std::vector<std::string>& places = model.boundaryPlaces;
    const std::string place =
        number <= std::ssize(places) ? places[number - 1] : format("control, G 7 number %d", number);
    const std::string closing =
        closed == faces ? format("all %d faces", faces) : format("%d of the %d faces", closed, faces);
    const std::string fault = format("a wall closes %s of G 7 number %d, the first beside cell %d %d %d",
                                     closing, number, first->i, first->j, first->k);
    const std::string remedy = ": open them with W 4 ... 0\n";
    // With 6 of 6 faces closed nothing is left to carry the discharge; with 2 of 6 the run goes on
    // and the other 4 take it all.
    if (closed == faces)
        fail(Exit::Refused, "Input error for G 7 in control\nA" + fault.substr(1) + remedy, place);
    warnInLogAndOnConsole(
        format("Warning: %s: %s, and its discharge goes through the others%s", place, fault, remedy));
}

/// Returns half the momentum flux of the record, N, with the sign of its effective area.
double applyRecord(Model& model, int number, Turbulence mean)
{
    const IOData& record = model.settings.IO[number - 1];
    const Geometry& g = model.geometry;
    // The discharge goes through the faces that no wall closes.
    double area = 0.0;
    forEachFaceOf(record, model.grid, model.settings, [&](const BoundaryFace& face) {
        if (!isClosed(model, face))
            area += effectiveArea(record, g, face);
    });
    logText("Effective area: l=%d, = %e\n", number, area);
    if (std::abs(area) < 1e-10)
        fail(Exit::BadGrid,
             format("Error in G 7: for wall no: %d\nNo area across the flow direction\n", number));

    // 12 m3/s over open faces of 4 and 2 m2 give 2 m/s. Where a given direction makes the area
    // negative, the speed is negative too, and the flux through the faces still adds up to the
    // discharge.
    const double speed = record.discharge / area;
    const Turbulence turbulence = turbulenceOf(record, area, mean, model.sections.avvelocity(1));
    forEachFaceOf(record, model.grid, model.settings, [&](const BoundaryFace& face) {
        // A closed face is not skipped but gets zero velocity, so that no earlier flow remains in
        // its ghost cell or joint entry.
        const double faceSpeed = isClosed(model, face) ? 0.0 : speed;
        const Vector3 velocity = faceSpeed * direction(record, g, face);
        if (record.isJoint())
            setJointData(record, face.inner, kWaterDensity * faceSpeed * effectiveArea(record, g, face),
                         velocity, turbulence, model.flow);
        else
            setGhostCell(record, face, velocity, turbulence, model.flow);
    });
    return 0.5 * kWaterDensity * square(record.discharge) / area;
}

} // namespace

void applyBoundaryRecords(Model& model)
{
    const Settings& settings = model.settings;
    const Grid& grid = model.grid;
    PerEquation<double>& NormResidual = model.iteration.NormResidual;
    logText("IONo = %d\n", settings.IO.size());
    if (settings.IO.empty()) {
        NormResidual = normsOfDefaultInflow(grid, model.geometry, model.flow);
        return;
    }

    if (!model.iteration.FlagInitialized && !settings.FlagInZero)
        clearDefaultInflowAndOutflow(grid, model.flow);
    const double mass = balancedMassFlux(settings);
    logText("stest-01, xvel[1][2][2]=%e\n", model.flow.xvel(1, 2, 2));

    Turbulence mean = inflowTurbulenceOver(grid, model.flow, double(inflowGhosts(grid).size()));
    mean.kinen = std::max(mean.kinen, kLeastInflowTurbulence.kinen);
    mean.epsilon = std::max(mean.epsilon, kLeastInflowTurbulence.epsilon);

    // Shares carry the sign of their area: 100 and -99 add up to 1, which is under 1 % of 199, so
    // 199 is used for the norms.
    double momentum = 0.0;
    double unsignedMomentum = 0.0;
    for (int number = 1; number <= std::ssize(settings.IO); ++number) {
        // Comes first, so that a fully closed record is reported as such and not as one without
        // area across the flow.
        requireOpenFaces(model, number);
        const double share = applyRecord(model, number, mean);
        momentum += share;
        unsignedMomentum += std::abs(share);
    }
    // Records with opposite directions can cancel, which would leave nothing to normalise with.
    if (momentum < 0.01 * unsignedMomentum)
        momentum = unsignedMomentum;

    NormResidual = normsOfRecords(momentum, mass, mean.kinen);
    logText("ImpTot = %lf, FluxTot = %lf, avgK = %lf, avgE = %lf\n", momentum, mass, mean.kinen,
            mean.epsilon);
    for (int entry = 0; entry < std::ssize(NormResidual); ++entry)
        logText("NormResidual(%d) = %lf\n", entry, NormResidual[entry]);
}

} // namespace juvor
