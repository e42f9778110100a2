#pragma once

#include <vector>

namespace juvor {

/// The Thomas algorithm for centre x[n] = lower x[n-1] + upper x[n+1] + constant, n = first..last.
/// Elimination turns each equation into x[n] = pt[n] x[n+1] + qt[n].
class Tridiagonal {
public:
    /// This thread's solver, with room for the indices 0..last. It is reused, so that nothing is allocated
    /// inside an iteration.
    static Tridiagonal& upTo(int last)
    {
        thread_local Tridiagonal solver;
        solver.pt_.resize(last + 1);
        solver.qt_.resize(last + 1);
        return solver;
    }

    /// Declares x[n] known: the value before the first unknown, or an unknown that has no equation.
    void fix(int n, double value)
    {
        pt_[n] = 0.0;
        qt_[n] = value;
    }

    /// What is left of the centre coefficient of equation n once x[n-1] is eliminated.
    template <typename Real>
    Real pivot(int n, Real centre, Real lower) const
    {
        return centre - lower * pt_[n - 1];
    }

    template <typename Real>
    void eliminate(int n, Real pivot, Real lower, Real upper, Real constant)
    {
        pt_[n] = static_cast<double>(upper / pivot);
        qt_[n] = static_cast<double>((lower * qt_[n - 1] + constant) / pivot);
    }

    /// x[n], given x[n+1].
    double substitute(int n, double next) const { return pt_[n] * next + qt_[n]; }

private:
    std::vector<double> pt_, qt_;
};

} // namespace juvor
