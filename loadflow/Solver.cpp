/*
 * Computes the solver's per-bus state. startState sizes every vector to the bus count and copies
 * the buses' magnitudes and angles. updateRectangular derives e and f from vm and va, and nothing
 * else sets them. polarMismatches evaluates injected P and Q and their gap from the specified
 * values, and largestMismatches with meetsTolerance turn those gaps into the convergence test.
 */
#include "Solver.h"

#include <cmath>

namespace lf {

void IterationMethod::computeMismatches(SolveContext& ctx) {
    polarMismatches(ctx.kase, ctx.net, ctx.state);
}

SolveState startState(const Case& c) {
    SolveState s;
    std::size_t n = c.buses.size();
    for (auto* v : {&s.vm, &s.va, &s.e, &s.f, &s.p, &s.q, &s.dp, &s.dq})
        v->assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        s.vm[i] = c.buses[i].vm;
        s.va[i] = c.buses[i].va;
    }
    updateRectangular(s);
    return s;
}

void updateRectangular(SolveState& s) {
    for (std::size_t i = 0; i < s.vm.size(); ++i) {
        s.e[i] = s.vm[i] * std::cos(s.va[i]);
        s.f[i] = s.vm[i] * std::sin(s.va[i]);
    }
}

void polarMismatches(const Case& c, const Network& net, SolveState& s) {
    for (std::size_t i = 0; i < c.buses.size(); ++i) {
        const Admittance& y = net.own[i];
        double vi = s.vm[i];
        // Own term: Vi² |Yii| cos θ for P and sin(−θ) for Q; each neighbour adds Vi Vm |Yim| times
        // cos or sin of (δi − δm − θim).
        double p = vi * vi * y.mag * std::cos(y.ang);
        double q = vi * vi * y.mag * std::sin(-y.ang);
        for (const Neighbour& nb : net.neighbours[i]) {
            const Admittance& yk = rowElement(net, nb);
            std::size_t m = static_cast<std::size_t>(nb.other);
            double t = vi * s.vm[m] * yk.mag;
            double angle = s.va[i] - s.va[m] - yk.ang;
            p += t * std::cos(angle);
            q += t * std::sin(angle);
        }
        s.p[i] = p;
        s.q[i] = q;
        // Specified minus computed, so a positive dp means the computed injection falls short of
        // the specified one.
        s.dp[i] = c.buses[i].pspec - p;
        s.dq[i] = c.buses[i].qspec - q;
    }
}

namespace {
// Strictly larger replaces; a non-finite value replaces a finite one, so a
// broken state can never look converged.
void consider(double value, int bus, double& max, int& at) {
    double a = std::fabs(value);
    // Example: with max 0.3, a value of -0.5 gives 0.5 and replaces it, as does NaN; once max is
    // non-finite, nothing replaces it.
    bool replace = std::isfinite(max) ? (!std::isfinite(a) || a > max) : false;
    if (replace) {
        max = a;
        at = bus;
    }
}
} // namespace

LargestMismatch largestMismatches(const Case& c, const SolveState& s) {
    LargestMismatch m;
    for (std::size_t i = 0; i < c.buses.size(); ++i) {
        int type = c.buses[i].type;
        int bus = static_cast<int>(i);
        // Slack buses are skipped and PV buses count only for P, so their dq never affects
        // convergence.
        if (type == btPV || type == btPQ) consider(s.dp[i], bus, m.maxP, m.busP);
        if (type == btPQ) consider(s.dq[i], bus, m.maxQ, m.busQ);
    }
    return m;
}

bool meetsTolerance(const LargestMismatch& m, double tolerance) {
    // Both comparisons are strict: a largest mismatch equal to the tolerance fails, as does any
    // non-finite maximum.
    return std::isfinite(m.maxP) && std::isfinite(m.maxQ) && tolerance > m.maxP &&
           tolerance > m.maxQ;
}

} // namespace lf
