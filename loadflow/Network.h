#pragma once
// Admittance elements: one own element per bus and one mutual element per
// branch and direction, with the branch-end shunts kept for the flows and the
// polar form used by the Newton programs. The two directions differ only for a
// phase-shifting transformer, whose two-port is not reciprocal.

#include "CaseModel.h"

#include <vector>

namespace lf {

struct Admittance {
    double g = 0, b = 0;
    double mag = 0, ang = 0; // polar form, once the network is complete
};

struct BranchElements {
    int from = 0, to = 0;
    Admittance mutual;     // in the sending bus's row
    Admittance reverse;    // in the receiving bus's row
    double gs = 0, bs = 0; // sending-end shunt
    double gr = 0, br = 0; // receiving-end shunt
    // PI model of a transformer: series element S = N y.
    double sg = 0, sb = 0;
    // A phase shift leaves no PI equivalent: the flows come from the two-port
    // of series admittance y and ideal ratio N = t e^(j alpha) at the receiving
    // end. Its end shunts stay 0 and S = N y is the sending row's element.
    bool shifting = false;
    double yg = 0, yb = 0;
    double na = 1, nc = 0;
};

// A branch seen from one of its buses.
struct Neighbour {
    int branch;
    int other;
    bool sending; // the bus is the branch's sending end
};

struct Network {
    std::vector<Admittance> own;
    std::vector<BranchElements> branches;
    std::vector<std::vector<Neighbour>> neighbours; // per bus, in branch order
};

// Series admittance 1 / (R + jX); an R of 0 becomes X / 1000000 in the branch.
void seriesAdmittance(Branch& branch, double& g, double& b);

// Adds a line or transformer (bus indices set) to the network.
void addBranch(Network& net, Branch& branch);

// Adds the bus shunts, the polar form and the neighbour lists.
void completeNetwork(Network& net, const std::vector<Bus>& buses);

Network emptyNetwork(int nBuses);

// The mutual element in the row of the bus whose neighbour list holds `nb`.
inline const Admittance& rowElement(const Network& net, const Neighbour& nb) {
    const BranchElements& e = net.branches[static_cast<std::size_t>(nb.branch)];
    return nb.sending ? e.mutual : e.reverse;
}

// Impedance standing for an admittance, 0 for a zero admittance.
void impedanceOf(double g, double b, double& r, double& x);

} // namespace lf
