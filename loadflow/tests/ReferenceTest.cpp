// Every program on every reference case, run as a user runs it (answers piped
// in), against an independent Newton-Raphson solution of the same case: bus
// voltages, the limit and overload warnings, and the power balances.

#include "LoadflowTestUtil.h"
#include "MissingTool.h"
#include "ShellOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sys/wait.h>

using namespace lftest;

namespace {

constexpr double kVoltageTolerance = 2e-4; // pu
constexpr double kAngleTolerance = 0.02;   // degrees
// A residual holds the mismatches left at the buses whose powers the totals
// take as specified, each below the cases' tolerance of 0.0001 pu, and the
// report rounds it to four decimals.
double residualTolerance(std::size_t nBuses) {
    return static_cast<double>(nBuses) * 1e-4 + 0.5e-4;
}

struct Program {
    const char* name;
    const char* exe;
};
const Program kPrograms[] = {
    {"tolvan", TOLVAN_EXE}, {"tolvex", TOLVEX_EXE}, {"tolvid", TOLVID_EXE}, {"mabrek", MABREK_EXE}};
void PrintTo(const Program& p, std::ostream* os) {
    *os << p.name;
}

const char* const kCases[] = {"IEEE14", "TRAFO3", "QLIMIT", "OVERLOAD", "RECVEND"};

struct BusValues {
    double vm = 0, deg = 0;
};

// What the independent solution expects: per bus (by name) |V| and angle, the
// warnings as "LIMITE [name]" and "SOBRECARGA [a] y [b]", and both residuals.
struct Reference {
    std::map<std::string, BusValues> buses;
    std::set<std::string> warnings;
    double activeResidual = NAN, reactiveResidual = NAN;
};

std::string bracketed(const std::string& text, std::size_t from) {
    std::size_t open = text.find('[', from), close = text.find(']', open);
    return text.substr(open, close - open + 1);
}

double valueAfter(const std::string& line, const std::string& key) {
    return std::stod(line.substr(line.find(key) + key.size()));
}

Reference readReference(const std::string& path) {
    Reference ref;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# warning: LIMITE", 0) == 0) {
            ref.warnings.insert("LIMITE " + bracketed(line, 0));
        } else if (line.rfind("# warning: SOBRECARGA", 0) == 0) {
            std::size_t second = line.find("] y [") + 4;
            ref.warnings.insert("SOBRECARGA " + bracketed(line, 0) + " y " +
                                bracketed(line, second));
        } else if (line.rfind("# active balance:", 0) == 0) {
            ref.activeResidual = valueAfter(line, "residual");
        } else if (line.rfind("# reactive balance:", 0) == 0) {
            ref.reactiveResidual = valueAfter(line, "residual");
        } else if (!line.empty() && line[0] != '#') {
            // index, |V|, angle, name (the name may hold blanks: the rest of the line)
            std::istringstream row(line);
            int index;
            BusValues v;
            row >> index >> v.vm >> v.deg;
            std::string name;
            std::getline(row >> std::ws, name);
            ref.buses[pad(name, 10)] = v;
        }
    }
    return ref;
}

// The same items as the report shows them.
struct Results {
    std::map<std::string, BusValues> buses;
    std::set<std::string> warnings;
    std::vector<double> residuals; // active, reactive
};

const std::string kBusRule = "    " + std::string(69, '-');

Results readReport(const std::string& sal) {
    Results res;
    std::istringstream in(sal);
    std::string line;
    while (std::getline(in, line) &&
           line.find("R E S U L T A D O S   D E   B A R R A S") == std::string::npos) {
    }
    while (std::getline(in, line) && line != kBusRule) {
    }
    // Bus rows: name in columns 5-14, |V| F6.4 in 16-21, angle F9.4 in 22-30.
    while (std::getline(in, line) && line != kBusRule) {
        if (line.empty() || line.find("*** LIMITE DE CARGABILIDAD") != std::string::npos) continue;
        res.buses[line.substr(4, 10)] = {std::stod(line.substr(15, 6)),
                                         std::stod(line.substr(21, 9))};
    }
    const std::string residualRule = std::string(63, ' ') + std::string(7, '-');
    auto startsAt = [&](std::size_t at, std::string_view text) {
        return sal.compare(at, text.size(), text) == 0;
    };
    for (std::size_t at = 0; (at = sal.find("*** ", at)) != std::string::npos; ++at) {
        if (startsAt(at, "*** LIMITE DE CARGABILIDAD SUPERADO EN BARRA ["))
            res.warnings.insert("LIMITE " + bracketed(sal, at));
        else if (startsAt(at, "*** SOBRECARGA EN LA RAMA ENTRE BARRAS ["))
            res.warnings.insert("SOBRECARGA " + bracketed(sal, at) + " y " +
                                bracketed(sal, sal.find("] y [", at) + 4));
    }
    for (std::size_t at = 0; (at = sal.find(residualRule + "\n", at)) != std::string::npos;) {
        at += residualRule.size() + 1;
        res.residuals.push_back(std::stod(sal.substr(at, sal.find('\n', at) - at)));
    }
    return res;
}

std::string caseFile(const std::string& name) {
    return name == "IEEE14" ? std::string(CURVIX_EXAMPLES_DIR) + "/IEEE14.FLU"
                            : std::string(LOADFLOW_REFERENCE_DIR) + "/" + name + ".FLU";
}

// Runs the program on NAME.FLU in `dir` as a user does; false when it did not
// end with rc 0 (its console then in `console`).
bool runProgram(const Program& program, const ScratchDir& dir, const std::string& kase,
                std::string& console) {
    writeFile(dir.file("stdin.txt"), kase + "\n");
    const std::string cmd = "cd '" + dir.path().string() + "' && timeout 60 '" + program.exe +
                            "' < stdin.txt > stdout.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    console = readFile(dir.file("stdout.txt"));
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

class ReferenceSolution : public ::testing::TestWithParam<std::tuple<Program, const char*>> {};

TEST_P(ReferenceSolution, VoltagesWarningsAndBalancesMatch) {
    const auto& [program, name] = GetParam();
    const std::string kase(name);
    ScratchDir dir;
    writeFile(dir.file(kase + ".FLU"), readFile(caseFile(kase)));
    std::string console;
    ASSERT_TRUE(runProgram(program, dir, kase, console)) << console;

    const Reference ref = readReference(std::string(LOADFLOW_REFERENCE_DIR) + "/" + kase + ".ref");
    const std::string sal = readFile(dir.file(kase + ".SAL"));
    const Results res = readReport(sal);
    const std::string done = "HA FINALIZADO LUEGO DE  ";
    RecordProperty("iterations", sal.substr(sal.find(done) + done.size(), 4));
    ASSERT_EQ(res.buses.size(), ref.buses.size());
    double maxDv = 0, maxDa = 0;
    for (const auto& [bus, expected] : ref.buses) {
        auto found = res.buses.find(bus);
        ASSERT_NE(found, res.buses.end()) << "bus [" << bus << "] missing from the report";
        EXPECT_NEAR(found->second.vm, expected.vm, kVoltageTolerance) << bus;
        EXPECT_NEAR(found->second.deg, expected.deg, kAngleTolerance) << bus;
        maxDv = std::max(maxDv, std::fabs(found->second.vm - expected.vm));
        maxDa = std::max(maxDa, std::fabs(found->second.deg - expected.deg));
    }
    RecordProperty("max_dV", std::to_string(maxDv));
    RecordProperty("max_dAngle", std::to_string(maxDa));
    EXPECT_EQ(res.warnings, ref.warnings);
    // The active balance leaves out the branch-end shunt conductances, so a
    // lossy off-nominal transformer shows their power as its residual.
    ASSERT_EQ(res.residuals.size(), 2u);
    const double tolerance = residualTolerance(ref.buses.size());
    EXPECT_NEAR(res.residuals[0], ref.activeResidual, tolerance);
    EXPECT_NEAR(res.residuals[1], ref.reactiveResidual, tolerance);
}

INSTANTIATE_TEST_SUITE_P(EveryProgramAndCase, ReferenceSolution,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

// A phase-shifting transformer closing a loop, with R > 0 and an off-nominal
// ratio, so neither a symmetric element nor PI shunts left out of the balance
// can pass unseen.
const char* const kShiftCase =
    R"(CASO DE 3 BARRAS CON UN TRANSFORMADOR DESFASADOR EN UN LAZO
SHIFT
  BARRAS  LINEAS  TRAFOS  ACELER  ITMAX   TOLER  IMPRES
       3       2       1     1.4     300 0.00001       1
NOMBRE    TP V(pu)  A(g)    PG    QG    PD    QD    GB    BB QGMIN QGMAX
CARGA     PQ 1.000  0.00 0.000 0.000 0.800 0.300 0.000 0.000 0.000 0.000
GEN       PV 1.020  0.00 0.500 0.000 0.000 0.000 0.000 0.000 0.000 0.000
RED       FL 1.000  0.00 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000
DE BARRA  A BARRA       R(pu)    X(pu)    G(pu)    B(pu) Snom(pu)
RED       GEN         0.02000  0.10000  0.00000  0.04000  0.00000
GEN       CARGA       0.03000  0.15000  0.00000  0.00000  0.00000
DE BARRA  A BARRA      R(pu)   X(pu)  VI(pu)  VF(pu)ALFA    Snom
RED       CARGA      0.01000 0.08000 1.00000 0.97000-6.0 0.00000
)";

// The same case solved from the transformer's physics, with no admittance
// matrix: branch by branch, the series current and the power the lossless
// ideal transformer hands on. Prints |V| and the angle in degrees per bus, then
// the transformer's mutual elements as its terminal currents give them:
// I(RED) = y V(RED) - N y V(CARGA), I(CARGA) = -conj(N) y V(RED) + |N|^2 y V(CARGA).
const char* const kTwoPortSolver = R"(
import numpy as np

# Buses in case order: 0 CARGA (PQ), 1 GEN (PV), 2 RED (slack at 1.0 pu, 0 degrees).
p_spec = [-0.80, 0.50]
q_spec = -0.30
v_gen, v_red = 1.02, 1.00

# (sending, receiving, R, X, total charging B, ratio N): a line is N = 1 with B/2
# at each end; the transformer puts an ideal ratio N = t e^(j alpha), t = VI / VF,
# behind its impedance at the receiving end.
N = (1.00 / 0.97) * np.exp(1j * np.radians(-6.0))
branches = [(2, 1, 0.02, 0.10, 0.04, 1.0), (1, 0, 0.03, 0.15, 0.0, 1.0),
            (2, 0, 0.01, 0.08, 0.0, N)]

def injections(x):
    v = np.array([x[2] * np.exp(1j * x[0]), v_gen * np.exp(1j * x[1]), v_red])
    s = np.zeros(3, complex)
    for a, b, r, xx, charging, n in branches:
        # the series current leaves bus a; the windings hand N v[b] conj(i) to bus b
        i = (v[a] - n * v[b]) / complex(r, xx)
        s[a] += v[a] * np.conj(i) - 0.5j * charging * abs(v[a]) ** 2
        s[b] += -n * v[b] * np.conj(i) - 0.5j * charging * abs(v[b]) ** 2
    return v, s

def mismatch(x):
    _, s = injections(x)
    return np.array([s[0].real - p_spec[0], s[1].real - p_spec[1], s[0].imag - q_spec])

x = np.array([0.0, 0.0, 1.0])
for _ in range(50):
    f = mismatch(x)
    if np.max(np.abs(f)) < 1e-12:
        break
    jac = np.column_stack([(mismatch(x + 1e-7 * e) - f) / 1e-7 for e in np.eye(3)])
    x = x - np.linalg.solve(jac, f)
v, _ = injections(x)
for k in range(3):
    print(f"{abs(v[k]):.9f} {np.degrees(np.angle(v[k])):.9f}")
y = 1 / complex(0.01, 0.08)
for m in (-N * y, -np.conj(N) * y):
    print(f"{m.real:.9f} {m.imag:.9f}")
)";

// Every "Y( i , m)=" line of the .AUX for that pair, as G + jB.
std::vector<std::pair<double, double>> auxElements(const std::string& aux, const char* pair) {
    std::vector<std::pair<double, double>> found;
    const std::string key = std::string("Y(") + pair + ")=";
    for (std::size_t at = aux.find(key); at != std::string::npos; at = aux.find(key, at + 1)) {
        const std::size_t g = at + key.size(), b = aux.find("+ j(", g) + 4;
        found.emplace_back(std::stod(aux.substr(g, 11)), std::stod(aux.substr(b, 13)));
    }
    return found;
}

class PhaseShifter : public ::testing::TestWithParam<Program> {};

TEST_P(PhaseShifter, AgreesWithTheTwoPortAndClosesTheBalances) {
    if (std::system("/usr/bin/python3 -c 'import numpy' 2>/dev/null") != 0)
        CURVIX_SKIP_OR_FAIL() << "install python3-numpy";
    ScratchDir dir;
    writeFile(dir.file("SHIFT.FLU"), kShiftCase);
    writeFile(dir.file("twoport.py"), kTwoPortSolver);
    std::istringstream numpy(
        testsupport::ShellOutput("/usr/bin/python3 " + dir.file("twoport.py")));
    std::map<std::string, BusValues> expected;
    for (const char* name : {"CARGA", "GEN", "RED"})
        numpy >> expected[pad(name, 10)].vm >> expected[pad(name, 10)].deg;
    std::pair<double, double> fromRed, fromCarga;
    numpy >> fromRed.first >> fromRed.second >> fromCarga.first >> fromCarga.second;
    ASSERT_TRUE(numpy) << numpy.str();

    std::string console;
    ASSERT_TRUE(runProgram(GetParam(), dir, "SHIFT", console)) << console;
    const Results res = readReport(readFile(dir.file("SHIFT.SAL")));
    ASSERT_EQ(res.buses.size(), expected.size());
    for (const auto& [bus, want] : expected) {
        auto found = res.buses.find(bus);
        ASSERT_NE(found, res.buses.end()) << "bus [" << bus << "] missing from the report";
        EXPECT_NEAR(found->second.vm, want.vm, 1e-4) << bus;
        EXPECT_NEAR(found->second.deg, want.deg, 0.01) << bus;
    }
    // Converged to 0.00001 pu, both residuals read 0.0000 (or -0.0000).
    ASSERT_EQ(res.residuals.size(), 2u);
    EXPECT_EQ(res.residuals[0], 0.0) << "active residual";
    EXPECT_EQ(res.residuals[1], 0.0) << "reactive residual";

    // No PI stands for it: the notice and the listing give both elements.
    const std::string aux = readFile(dir.file("SHIFT.AUX"));
    EXPECT_NE(aux.find("TRANSFORMADOR REGULANTE # 1 CON DESFASAJE: SIN MODELO EN \"PI\""),
              std::string::npos);
    EXPECT_EQ(aux.find("MODELO EN \"PI\" DEL"), std::string::npos);
    for (const auto& [pair, want] :
         {std::pair{" 3 , 1", fromRed}, std::pair{" 1 , 3", fromCarga}}) {
        const auto listed = auxElements(aux, pair);
        ASSERT_EQ(listed.size(), 2u) << pair;
        for (const auto& [g, b] : listed) {
            EXPECT_NEAR(g, want.first, 1e-6) << pair;
            EXPECT_NEAR(b, want.second, 1e-6) << pair;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, PhaseShifter, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
