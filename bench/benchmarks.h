#pragma once

/// Each benchmark runs in an empty scratch folder and prints its figures on standard output.
namespace juvor {

/// Writing and reading "result" and "conres", against fprintf and fscanf.
void benchFiles();

/// Building and painting the plan windows' pictures of 50,000 cells.
void benchPicture();

/// The sediment passes on 230,400 cells, on one thread and on all.
void benchSediment();

/// The terrain tools on a survey of 200,000 points.
void benchTerrain();

} // namespace juvor
