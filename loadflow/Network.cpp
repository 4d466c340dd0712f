/*
 * Builds the nodal admittance data. emptyNetwork sizes the own elements. addBranch runs once per
 * line or transformer whose bus indices are set: it adds to the own elements of both ends and
 * appends one BranchElements, so the branch order is the call order. completeNetwork must come
 * after the last addBranch. It adds the bus shunts and fills the polar forms and the neighbour
 * lists, and later additions are not reflected in these.
 */
#include "Network.h"

#include <cmath>

namespace lf {

Network emptyNetwork(int nBuses) {
    Network net;
    net.own.resize(static_cast<std::size_t>(nBuses));
    return net;
}

void seriesAdmittance(Branch& branch, double& g, double& b) {
    // The replacement is written into the branch, so later readers of branch.r see X/1000000.
    if (branch.r == 0) branch.r = branch.x / 1000000.0;
    double d = branch.r * branch.r + branch.x * branch.x;
    // g + jb = (R - jX)/(R^2 + X^2): R 0 and X 0.1 become R 1e-7, which gives g of about 1e-5 and
    // b of about -10.
    g = branch.r / d;
    b = -branch.x / d;
}

namespace {

// Ideal transformer of ratio N = a + jc at the receiving end behind the series
// admittance y: I(s) = y V(s) - N y V(r), I(r) = -conj(N) y V(s) + t^2 y V(r).
void addShiftingTransformer(Network& net, const Branch& branch, double g, double b,
                            BranchElements& e) {
    // t = vi/vf with alfa in degrees; N = a + jc = t e^(j alpha).
    const double t = branch.vi / branch.vf;
    const double alpha = branch.alfa * kPi / 180;
    const double a = t * std::cos(alpha), c = t * std::sin(alpha);
    e.shifting = true;
    e.yg = g;
    e.yb = b;
    e.na = a;
    e.nc = c;
    Admittance& s = net.own[static_cast<std::size_t>(branch.from)];
    Admittance& r = net.own[static_cast<std::size_t>(branch.to)];
    // The own elements take y at the sending end and t^2 y at the receiving end, as in the
    // two-port equations above.
    s.g += g;
    s.b += b;
    r.g += t * t * g;
    r.b += t * t * b;
    // The sending row's element is -N y and the receiving row's element is -conj(N) y, so the two
    // differ whenever c is not 0.
    e.sg = a * g - c * b;
    e.sb = a * b + c * g;
    e.mutual.g = -e.sg;
    e.mutual.b = -e.sb;
    e.reverse.g = -(a * g + c * b);
    e.reverse.b = -(a * b - c * g);
    net.branches.push_back(e);
}

} // namespace

void addBranch(Network& net, Branch& branch) {
    double g, b;
    seriesAdmittance(branch, g, b);
    BranchElements e;
    e.from = branch.from;
    e.to = branch.to;
    // Only a transformer with a nonzero angle takes the two-port path; lines and the other
    // transformers get a PI whose two directions are equal.
    if (branch.transformer && branch.alfa != 0) {
        addShiftingTransformer(net, branch, g, b, e);
        return;
    }
    Admittance& s = net.own[static_cast<std::size_t>(branch.from)];
    Admittance& r = net.own[static_cast<std::size_t>(branch.to)];
    if (!branch.transformer) {
        // The line's charging g + jb is split in half between the two ends.
        e.gs = e.gr = branch.g / 2;
        e.bs = e.br = branch.b / 2;
        e.sg = g;
        e.sb = b;
    } else {
        // alfa is 0 on this path, so c is 0 and the PI reduces to series t y, sending shunt (1 -
        // t) y and receiving shunt (t^2 - t) y; t = 1.05 gives 1.05 y, -0.05 y and 0.0525 y.
        double t = branch.vi / branch.vf;
        double alpha = branch.alfa * kPi / 180;
        double a = t * std::cos(alpha), c = t * std::sin(alpha);
        e.sg = a * g - c * b;
        e.sb = a * b + c * g;
        e.gs = g * (1 - a) - c * b;
        e.bs = b * (1 - a) + c * g;
        double q = a * a - c * c - a, w = 2 * a * c - c;
        e.gr = g * q - b * w;
        e.br = b * q + g * w;
    }
    // Each end's own element is the series element plus that end's shunt.
    s.g += e.sg + e.gs;
    s.b += e.sb + e.bs;
    r.g += e.sg + e.gr;
    r.b += e.sb + e.br;
    e.mutual.g = -e.sg;
    e.mutual.b = -e.sb;
    e.reverse = e.mutual;
    net.branches.push_back(e);
}

namespace {
void polar(Admittance& y) {
    y.mag = std::sqrt(y.g * y.g + y.b * y.b);
    y.ang = std::atan2(y.b, y.g);
}
} // namespace

void completeNetwork(Network& net, const std::vector<Bus>& buses) {
    for (std::size_t i = 0; i < buses.size(); ++i) {
        net.own[i].g += buses[i].gb;
        net.own[i].b += buses[i].bb;
        polar(net.own[i]);
    }
    // Each branch is listed at both ends with its index; a branch whose two ends are the same bus
    // is listed once, as the sending end.
    net.neighbours.assign(buses.size(), {});
    for (std::size_t k = 0; k < net.branches.size(); ++k) {
        BranchElements& e = net.branches[k];
        polar(e.mutual);
        polar(e.reverse);
        int kk = static_cast<int>(k);
        net.neighbours[static_cast<std::size_t>(e.from)].push_back({kk, e.to, true});
        if (e.to != e.from)
            net.neighbours[static_cast<std::size_t>(e.to)].push_back({kk, e.from, false});
    }
}

void impedanceOf(double g, double b, double& r, double& x) {
    double d = g * g + b * b;
    if (d == 0) {
        r = x = 0;
        return;
    }
    r = g / d;
    x = -b / d;
}

} // namespace lf
