#pragma once

/// Each benchmark runs in an empty scratch folder and prints its figures on standard output.
namespace juvor {

/// Writing and reading "result" and "conres", against fprintf and fscanf.
void benchFiles();

/// One flow iteration on three grids, and the whole bend, against plain Gauss-Seidel sweeps; the memory used.
void benchFlow();

/// The point sweeps and the slab corrections alone, on the grids of the flow benchmark, in its unit; and what
/// reading the arrays of the sweeps costs, and sweeps whose threads never wait for each other.
void benchSolvers();

/// What all threads gain over one: from which size on a team pays; whole runs of a mid-size reach, of the
/// flume and of the sand trap; second order, two blocks, the sediment passes.
void benchThreads();

/// The default number of threads against one, where cores are scarce.
void benchCrowded();

/// Building and painting the plan windows' pictures of 50,000 cells.
void benchPicture();

/// The terrain tools on a survey of 200,000 points.
void benchTerrain();

} // namespace juvor
