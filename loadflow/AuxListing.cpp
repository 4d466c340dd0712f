/*
 * Writes the fixed-column sections of the .AUX matrix file: the PI drawing of each regulating
 * transformer, the own and mutual elements of the nodal admittance matrix, and the block drawing
 * and per-iteration listings of the iteration matrices. Every element line goes through yLine, so
 * the admittance listing and the shift notice format Y(i,m) alike. A branch marked shifting is
 * never drawn as a PI. Both writePiDrawing and writeAdmittanceListing print its two directions
 * instead, because its mutual and reverse elements differ.
 */
#include "AuxListing.h"

#include "EditFormat.h"

namespace lf {

namespace {

// Every caller passes 1-based indices, while BranchElements and Network hold 0-based bus numbers,
// so the callers add 1.
void yLine(std::ostream& aux, int i, int m, double g, double b) {
    aux << X(14) << "Y(" << I(i, 2) << " ," << I(m, 2) << ")=" << F(g, 11, 6) << "+ j("
        << F(b, 13, 6) << ")\n";
}

// Three rows of the two vertical legs of the PI, one under each shunt end.
void wires(std::ostream& aux) {
    for (int i = 0; i < 3; ++i)
        aux << X(18) << '|' << X(38) << "|\n";
}

// Both mutual elements of a branch whose two directions differ.
void mutualPair(std::ostream& aux, const BranchElements& e) {
    // The sending row's element Y(s,r) comes first, then the receiving row's Y(r,s).
    yLine(aux, e.from + 1, e.to + 1, e.mutual.g, e.mutual.b);
    yLine(aux, e.to + 1, e.from + 1, e.reverse.g, e.reverse.b);
}

// A phase shift makes the two-port non-reciprocal: no PI stands for it, so
// the listing names the shift and gives the element of each direction.
void writeShiftNotice(std::ostream& aux, const ProgramTraits& t, int number, const Branch& k,
                      const BranchElements& e) {
    // In the compact layout the title starts on a fresh line; otherwise it stays on the current
    // line after one blank.
    if (t.piDrawingCompact)
        aux << '\n' << X(9);
    else
        aux << ' ' << X(9);
    aux << "*** TRANSFORMADOR REGULANTE #" << I(number, 2)
        << " CON DESFASAJE: SIN MODELO EN \"PI\" ***\n\n";
    aux << X(7) << "DESFASAJE DE" << F(k.alfa, 7, 2)
        << " GRADOS: LA RAMA TIENE UN ELEMENTO MUTUO EN CADA SENTIDO\n";
    mutualPair(aux, e);
    aux << "\n\n";
}

} // namespace

// The series element and the two end shunts of the PI are turned into impedances for the drawing;
// a zero shunt prints as 0 by impedanceOf's rule.
void writePiDrawing(std::ostream& aux, const ProgramTraits& t, int number, const Branch& k,
                    const BranchElements& e) {
    // For a shifting branch sg/sb holds N y, not a PI series element, so the notice replaces the
    // whole drawing.
    if (e.shifting) {
        writeShiftNotice(aux, t, number, k, e);
        return;
    }
    double rs, xs, rps, xps, rpr, xpr;
    impedanceOf(e.sg, e.sb, rs, xs);
    impedanceOf(e.gs, e.bs, rps, xps);
    impedanceOf(e.gr, e.br, rpr, xpr);
    if (t.piDrawingCompact)
        aux << '\n' << X(9);
    else
        aux << ' ' << X(9);
    aux << "*** MODELO EN \"PI\" DEL TRANSFORMADOR REGULANTE #" << I(number, 2) << " ***\n\n";
    if (t.piDrawingCompact)
        aux << A(k.fromName, 10);
    else
        aux << ' ' << Aright(k.fromName, 12);
    aux << " *----------(" << F(rs, 9, 5) << ") + j(" << F(xs, 9, 5) << ")----------* "
        << (t.piDrawingCompact ? A(k.toName, 10) : Aright(k.toName, 12)) << '\n';
    wires(aux);
    aux << X(7) << '(' << F(rps, 8, 4) << ") + j(" << F(xps, 8, 4) << ')' << X(15) << '('
        << F(rpr, 8, 4) << ") + j(" << F(xpr, 8, 4) << ")\n";
    wires(aux);
    // An earth mark under each shunt leg closes the drawing.
    aux << X(16) << t.earthMark << X(34) << t.earthMark << '\n';
    aux << X(28) << "PARAMETROS IMPEDANCIAS\n\n\n";
}

// Each own element's subscript is first tied to a bus name, so Y(i,i) can be traced to a bus; the
// mutual elements follow in branch order.
void writeAdmittanceListing(std::ostream& aux, const Case& c, const Network& net) {
    aux << X(5) << "*** ELEMENTOS PROPIOS DE LA"
        << " MATRIZ ADMITANCIA NODAL ***\n\n";
    for (std::size_t i = 0; i < c.buses.size(); ++i)
        aux << X(14) << "SUBINDICE: " << I(static_cast<long long>(i) + 1, 2)
            << "   -->   BARRA: " << A(c.buses[i].name, 10) << '\n';
    aux << '\n';
    for (std::size_t i = 0; i < c.buses.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        yLine(aux, n, n, net.own[i].g, net.own[i].b);
    }
    aux << "\n\n"
        << X(5) << "*** ELEMENTOS MUTUOS DE LA"
        << " MATRIZ ADMITANCIA NODAL ***\n\n";
    // A shifting branch gives two lines, Y(s,r) and Y(r,s); any other branch gives only the
    // sending row's element, because its reverse element is the same.
    for (const BranchElements& e : net.branches) {
        if (e.shifting)
            mutualPair(aux, e);
        else
            yLine(aux, e.from + 1, e.to + 1, e.mutual.g, e.mutual.b);
    }
}

// The seven-line frame is fixed; only the title, its indent, the superscript over the first block
// and the top and bottom rows vary with the method.
void writeJacobianDrawing(std::ostream& aux, const JacobianDrawing& d) {
    const std::string lead = X(13);
    const char* spacer = "|     .     |   |         |   |    |";
    aux << '\n' << X(d.titleIndent) << d.title << "\n\n";
    aux << X(26) << d.firstSuperscript << X(13) << 'n' << X(8) << "n\n";
    aux << lead << d.topRow << '\n';
    aux << lead << spacer << '\n';
    aux << lead << "|...........| * |.........| = |....|" << X(3) << "n = 0, 1, 2, ...\n";
    aux << lead << spacer << '\n';
    aux << lead << d.bottomRow << "\n\n\n";
}

void writeIterationTitle(std::ostream& aux, int k) {
    aux << "\n "
        << "      *********** Iteracion " << k << " ***********\n";
}

// `value` takes 0-based row and column and the label prints them 1-based; with rows or cols 0 only
// the heading is written.
void writeJacobianBlock(std::ostream& aux, const char* heading, const char* label, int rows,
                        int cols, const std::function<double(int, int)>& value) {
    aux << " "
        << "      " << heading << '\n';
    for (int i = 0; i < rows; ++i)
        for (int m = 0; m < cols; ++m)
            aux << " "
                << "       " << label << '(' << i + 1 << ',' << m + 1 << ")=" << ' '
                << listReal(value(i, m)) << '\n';
}

} // namespace lf
