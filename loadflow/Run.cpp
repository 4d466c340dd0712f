/*
 * Runs one load flow from the console. It asks for a case name and derives the input and four
 * output file names from it. It opens the outputs, then reads the case file section by section
 * into a Case and a Network, echoing each record to the report, before the chosen IterationMethod
 * iterates. Each reading helper throws a DataError on the first bad or missing record, and
 * runSolver catches it, prints the message at its indent and pauses. Outputs are opened
 * all-or-none before any record is read, and closed and checked before the end message, so the
 * exit status reflects both the data and the writes.
 */
#include "Run.h"

#include "AuxListing.h"
#include "CaseReader.h"
#include "Console.h"
#include "Echo.h"
#include "EditFormat.h"
#include "Histories.h"
#include "Iteration.h"
#include "LineInput.h"
#include "Network.h"
#include "Report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace lf {

namespace {
std::string_view trimmedRight(std::string_view s) {
    // Only trailing blanks go; for an empty or all-blank answer find_last_not_of gives npos and
    // the view becomes empty.
    const std::size_t end = s.find_last_not_of(' ');
    return s.substr(0, end == std::string_view::npos ? 0 : end + 1);
}
} // namespace

int answerLength(const std::string& answer) {
    // Measured with charCount after trailing blanks are dropped, so blanks typed after the name
    // never push it past the 30 limit checked in runSolver.
    return charCount(trimmedRight(answer));
}

CaseNames caseNames(const std::string& answer) {
    // Each file's name is the base plus a fixed extension, e.g. "CASO" gives "CASO.FLU",
    // "CASO.SAL" and so on; padded keeps the 34-wide form used by the console and report tables.
    static const char* const ext[5] = {".FLU", ".SAL", ".VOL", ".AUX", ".ADF"};
    // Only the first 30 characters of the answer are used, then trailing blanks are removed, so a
    // base never ends in a blank.
    const std::string base(trimmedRight(leftChars(answer, 30)));
    CaseNames names;
    for (int i = 0; i < 5; ++i) {
        names.plain[i] = base + ext[i];
        names.padded[i] = A(names.plain[i], 34);
    }
    return names;
}

namespace {

// A data error: the section's message, then the pause and the end of the run.
struct DataError {
    // Blanks printed before the text when runSolver reports the error.
    int indent;
    const char* text;
};

// The three section errors share indent 22; the general-data error takes its indent from the
// traits instead.
const DataError kBusError{22, "*** ERROR EN DATOS DE BARRAS ***"};
const DataError kLineError{22, "*** ERROR EN DATOS DE LINEAS ***"};
const DataError kTransformerError{22, "*** ERROR EN DATOS DE TRAFOS ***"};

// Every case record is read through here, so running out of file inside a section is reported as
// that section's error, not as a separate end-of-file message.
std::string nextRecord(RecordSource& src, const DataError& onEnd) {
    auto r = src.next();
    if (!r) throw onEnd;
    return *r;
}

// Reads records 1 to 4.
void readGeneral(RecordSource& src, Case& c, const ProgramTraits& t) {
    // The tests expect 17 for kTolvan and 19 for kTolvid, which is why this indent is not fixed.
    const DataError err{t.generalErrorIndent, "*** ERROR EN LOS DATOS GENERALES ***"};
    // Records 1 and 2 become the two titles, columns 1 to 75.
    c.title1 = column(nextRecord(src, err), 1, 75);
    c.title2 = column(nextRecord(src, err), 1, 75);
    // Record 3 is read only so that record 4 comes next; its content is never used.
    nextRecord(src, err);
    auto g = parseGeneral(nextRecord(src, err));
    // A record parseGeneral rejects is the same error as a missing one. In the bounds below, the
    // sum of lines and transformers is tested only after each count is bounded, so it cannot
    // overflow even for counts near 2,000,000,000.
    if (!g) throw err;
    // Capacity of the case arrays; a case needs at least its slack bus.
    if (g->nBuses < 1 || g->nBuses > kMaxBuses || g->nLines < 0 || g->nTransformers < 0 ||
        g->nLines > kMaxBranches || g->nTransformers > kMaxBranches ||
        g->nLines + g->nTransformers > kMaxBranches)
        throw err;
    // Only traits that ask for it turn an acceleration of 0 into 1.0; otherwise 0 is kept as read.
    if (t.zeroAccelerationIsOne && g->acceleration == 0) g->acceleration = 1.0;
    c.general = *g;
}

// Newton programs: PQ buses, then PV buses, then one slack bus, last.
void checkNewtonOrder(const Case& c) {
    const auto& b = c.buses;
    // The whole list is rechecked after each bus is added, so the error arises at the first
    // out-of-order bus, before its totals or report row. Types may never increase from one bus to
    // the next and nothing may follow a slack bus; that the last bus is a slack is checked in
    // readBuses after the section.
    for (std::size_t i = 1; i < b.size(); ++i)
        if (b[i].type > b[i - 1].type || b[i - 1].type == btSlack) throw kBusError;
}

void readBuses(RecordSource& src, Case& c, const ProgramTraits& t, std::ostream& report) {
    writeBusHeading(report);
    // The heading record before the bus records is skipped; exactly nBuses records must follow it.
    nextRecord(src, kBusError);
    for (int i = 0; i < c.general.nBuses; ++i) {
        auto bus = parseBus(nextRecord(src, kBusError));
        if (!bus) throw kBusError;
        c.buses.push_back(*bus);
        if (t.newtonBusOrder) checkNewtonOrder(c);
        Bus& b = c.buses.back();
        // Totals include every bus, slack included; specified injections are set only for PV buses
        // (P) and PQ buses (P and Q), and the slack's are left as parsed.
        c.totals.pg += b.pg;
        c.totals.qg += b.qg;
        c.totals.pd += b.pd;
        c.totals.qd += b.qd;
        if (b.type == btPV) {
            b.pspec = b.pg - b.pd;
            ++c.totals.nPV;
        } else if (b.type == btPQ) {
            b.pspec = b.pg - b.pd;
            b.qspec = b.qg - b.qd;
            ++c.totals.nPQ;
        }
        writeBusRow(report, b);
        // The row above is written with the angle still in degrees; from here on it is radians,
        // e.g. -2.5 becomes about -0.0436.
        b.va = b.va * kPi / 180;
    }
    // A Newton program also needs a slack bus last and at most kMaxEquations unknowns, one per PV
    // bus and two per PQ bus: 26 PQ buses need 52.
    if (t.newtonBusOrder &&
        (c.buses.back().type != btSlack || c.totals.nPV + 2 * c.totals.nPQ > kMaxEquations))
        throw kBusError;
}

void resolveBuses(const Case& c, Branch& k, const DataError& err) {
    // findBus gives the last bus with the name, so a duplicate name resolves to the later bus. An
    // unknown name, or r and x both zero, ends the run with the section's error; only one of them
    // being zero is accepted.
    auto from = findBus(c, k.fromName), to = findBus(c, k.toName);
    if (!from || !to) throw err;
    k.from = *from;
    k.to = *to;
    if (k.r == 0 && k.x == 0) throw err;
}

void readBranches(RecordSource& src, Case& c, Network& net, const ProgramTraits& t,
                  std::ostream& report, std::ostream* aux) {
    writeLineHeading(report);
    // Each section's heading record is read even when its count is zero, so a file that ends
    // before it fails with that section's error.
    nextRecord(src, kLineError);
    for (int i = 0; i < c.general.nLines; ++i) {
        auto line = parseLine(nextRecord(src, kLineError));
        if (!line) throw kLineError;
        resolveBuses(c, *line, kLineError);
        writeLineRow(report, *line);
        c.branches.push_back(*line);
        // Lines and then transformers are appended to c.branches and the Network in file order.
        addBranch(net, c.branches.back());
    }
    writeTransformerHeading(report, t);
    nextRecord(src, kTransformerError);
    for (int i = 0; i < c.general.nTransformers; ++i) {
        auto tr = parseTransformer(nextRecord(src, kTransformerError));
        if (!tr) throw kTransformerError;
        resolveBuses(c, *tr, kTransformerError);
        // Besides the checks shared with lines, neither voltage value of a transformer may be
        // zero.
        if (tr->vi == 0 || tr->vf == 0) throw kTransformerError;
        writeTransformerRow(report, *tr);
        c.branches.push_back(*tr);
        addBranch(net, c.branches.back());
        // Drawings are numbered from 1 in transformer order and written only when a listings
        // stream is passed, i.e. print option 1.
        if (aux) writePiDrawing(*aux, t, i + 1, c.branches.back(), net.branches.back());
    }
    writeTransformerClosing(report);
}

// The output files only; the input file's slot in files[] is never opened here.
constexpr int kOutputs[] = {cfSal, cfVol, cfAux, cfAdf};

struct Refusal {
    int file;
    std::string reason;
};

// Opens the four outputs for appending, which creates a missing file but empties
// none, and keeps them open. Only when every one is open are they emptied; otherwise
// the refusals come back with their reasons and the files created here are removed,
// so a run that cannot write one of them keeps the previous results.
template <typename PathOf>
std::vector<Refusal> openOutputs(const PathOf& path, std::ofstream (&files)[5]) {
    std::vector<Refusal> refused;
    std::vector<int> created;
    for (int f : kOutputs) {
        std::error_code ec;
        // symlink_status makes a link, even a dangling one, count as existing, so it is never
        // removed below; an error while checking yields a status for which exists is false.
        const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path(f), ec));
        files[f].open(path(f), std::ios::binary | std::ios::app);
        if (!files[f].is_open())
            refused.push_back({f, std::strerror(errno)});
        else if (!existed)
            created.push_back(f);
    }
    if (!refused.empty()) {
        // All outputs close, including ones that existed before; append mode left those untouched.
        for (int f : kOutputs)
            files[f].close();
        for (int f : created) {
            std::error_code ec;
            std::filesystem::remove(path(f), ec);
        }
        return refused;
    }
    // Only regular files are emptied, so a device or pipe with the name is written without
    // truncation; a resize error becomes a refusal carrying the system message, and the streams
    // stay open for the caller.
    for (int f : kOutputs) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path(f), ec))
            std::filesystem::resize_file(path(f), 0, ec);
        if (ec) refused.push_back({f, ec.message()});
    }
    return refused;
}

void endMessage(std::ostream& out, int print, const CaseNames& names) {
    // Option 0 names the report file only; option 1 lists four files in the order SAL, AUX, ADF,
    // VOL; any other option prints nothing.
    if (print == 0) {
        out << '\n'
            << X(2) << "LOS RESULTADOS SE HAN ESCRITO EN EL ... " << names.padded[cfSal] << '\n';
    } else if (print == 1) {
        out << '\n'
            << X(9) << "**** LOS RESULTADOS SE HAN ESCRITO EN LOS"
            << " ARCHIVOS ****\n";
        for (int f : {cfSal, cfAux, cfAdf, cfVol})
            out << X(15) << names.padded[f] << '\n';
    }
}

} // namespace

// Every failure before or while reading returns exitError; a completed run returns exitConverged
// or exitNotConverged from the iteration result.
int runSolver(const ProgramTraits& t, IterationMethod& method, std::istream& in, std::ostream& out,
              const std::filesystem::path& directory) {
    Console console(in, out);
    writeBanner(out, t);
    out << '\n' << X(14) << " INTRODUZCA NOMBRE ARCHIVO FUENTE [.FLU]: ";
    const std::optional<std::string> read = console.readAnswer();
    // An empty result means the answer exceeded kMaxLineBytes; that case pauses before ending.
    if (!read) {
        out << "\n\n"
            << X(10) << "*** LA RESPUESTA SUPERA LOS " << kMaxLineBytes << " BYTES ADMITIDOS ***\n";
        console.pause(t);
        return exitError;
    }
    const std::string& answer = *read;
    // The 30-character limit applies to the trimmed character count, and this error returns
    // without a pause.
    if (answerLength(answer) > 30) {
        out << " ERROR: EL NOMBRE DEL ARCHIVO FUENTE\n SUPERA LOS  30 CARACTERES ADMITIDOS\n";
        return exitError;
    }
    const CaseNames names = caseNames(answer);
    auto path = [&](int f) { return directory / names.plain[f]; };

    std::error_code ec;
    std::ifstream flu;
    // A directory with the case name is never opened and gets the missing-file message; if
    // is_directory fails, ec absorbs the error and the open is still tried.
    if (!std::filesystem::is_directory(path(cfFlu), ec)) flu.open(path(cfFlu), std::ios::binary);
    if (!flu.is_open()) {
        out << "\n\n" << X(19) << "*** EL ARCHIVO DE DATOS NO EXISTE ***\n";
        console.pause(t);
        return exitError;
    }
    std::ofstream files[5];
    // Outputs are opened and emptied before any record is read, so a data error leaves partial
    // outputs, while an output that cannot be opened leaves earlier results intact.
    const std::vector<Refusal> refused = openOutputs(path, files);
    if (!refused.empty()) {
        out << '\n' << '\n';
        for (const Refusal& r : refused)
            out << X(10) << "*** NO SE PUEDE CREAR EL ARCHIVO " << names.plain[r.file] << " ("
                << r.reason << ") ***\n";
        console.pause(t);
        return exitError;
    }
    // The outputs are registered with the console before its first pause, the one after the
    // general table.
    console.flushAtPauses({&files[cfSal], &files[cfVol], &files[cfAux], &files[cfAdf]});
    std::ostream& report = files[cfSal];
    std::ostream& aux = files[cfAux];
    RunFiles runFiles{report, files[cfVol], aux, files[cfAdf]};

    Case c;
    Network net;
    RecordSource src(flu);
    IterationResult result;
    try {
        // The general values come first because the counts and print option steer the rest; the
        // Network is built only after the buses, since its size is the bus count, and completed
        // only after every branch.
        readGeneral(src, c, t);
        const int print = c.general.printOption;
        const std::string title = historyTitle(t, names.padded[cfFlu]);
        if (printEnabled(t.adfHeader, print)) {
            runFiles.adf << title << '\n';
            writeAdfNames(runFiles.adf);
        }
        if (printEnabled(t.volTitle, print)) runFiles.vol << title << '\n';
        if (printEnabled(t.volNames, print)) writeVolNames(runFiles.vol, c.general.nBuses);

        writeBanner(report, t);
        writeTitles(out, report, c);
        writeGeneralTable(out, t, c.general, names.padded[cfFlu], names.padded[cfSal]);
        writeGeneralTable(report, t, c.general, names.padded[cfFlu], names.padded[cfSal]);
        console.pause(t);
        // Detailed listings go to the AUX file only with print option 1; otherwise the helpers get
        // a null pointer and skip them.
        std::ostream* listings = print == 1 ? &aux : nullptr;
        if (listings) method.writeJacobianDrawing(aux);

        readBuses(src, c, t, report);
        net = emptyNetwork(c.general.nBuses);
        readBranches(src, c, net, t, report, listings);
        completeNetwork(net, c.buses);
        // For traits that need it, a bus whose own admittance has zero conductance and zero
        // susceptance is a bus error, e.g. a bus with no branch and no shunt.
        if (t.busNeedsAdmittance)
            for (const Admittance& y : net.own)
                if (y.g == 0 && y.b == 0) throw kBusError;
        if (listings) writeAdmittanceListing(aux, c, net);

        // The state starts from the buses' given magnitudes and angles, already in radians.
        SolveState state = startState(c);
        SolveContext ctx{c, net, state, listings};
        result = iterate(t, method, ctx, console, runFiles);
        // Results are written whenever iterate returns, converged or not; only the exit status
        // tells the two apart.
        writeResults(report, t, c, net, state);
    } catch (const DataError& e) {
        // The outputs keep what was written up to the error; their streams close when files goes
        // out of scope.
        out << "\n\n" << X(e.indent) << e.text << '\n';
        console.pause(t);
        return exitError;
    }
    // Every file is complete on disk before the end message: a run stopped at
    // the last pause keeps its results, and no success message follows a
    // failed write.
    console.flushAtPauses({});
    std::vector<int> failed;
    for (int f : kOutputs) {
        files[f].close();
        // A failed close, or any earlier failed write, leaves the stream false, so that file is
        // named and the run ends with an error instead of the end message.
        if (!files[f]) failed.push_back(f);
    }
    if (!failed.empty()) {
        out << '\n' << '\n';
        for (int f : failed)
            out << X(10) << "*** ERROR AL ESCRIBIR EL ARCHIVO " << names.plain[f] << " ***\n";
        console.pause(t);
        return exitError;
    }
    endMessage(out, c.general.printOption, names);
    console.pause(t);
    return result.converged ? exitConverged : exitNotConverged;
}

} // namespace lf
