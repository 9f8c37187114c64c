// From process start to the start member shown, for the demo family and for a family that
// fills the record tables, against a bare Qt window of the same size. Each measurement starts
// this program again as a child process, so process start-up and Qt's own start count too; the
// child reports "SHOWN" once its window is on the screen, with the moments of its start-up. Each
// row gives, beside its time, the phases of that time in milliseconds, numbered in their order:
// 0_process_ms is the process start and the time outside the child's own code (its main starts,
// its report goes back), then one counter per phase, each from the end of the one before it.
#include "mainwindow/Window1.h"
#include "platform/MessageBox.h"
#include "startup/App.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "startup/StartupPhases.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace
{

class SilentMessages : public kalv::MessageBoxes
{
public:
    void show(const std::string&) override { }
    void beep() override { }
};

QString g_self;
QSize g_windowSize(1044, 620);

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

std::string fixed(const std::string& text, size_t width)
{
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string number(long value, size_t width)
{
    const std::string digits = std::to_string(value);
    return std::string(width - std::min(width, digits.size()), ' ') + digits;
}

// 16,384 records: the header, nine records before the first member, then members of a head
// record and one detail record each.
std::string fullCapacityFamily()
{
    const long capacity = 16384;
    std::string data = fixed("12Capacity", 18) + fixed("2024-01-01", 10) + fixed("2024-01-01", 10);
    for (long n = 2; n <= 11; ++n)
        data += "Z" + fixed("", 27) + number(0, 5) + number(0, 5);
    for (long n = 12; n <= capacity; n += 2) {
        data += "A" + fixed("Member " + std::to_string(n), 27) + number(-(n % 12), 5)
            + number(n + 1 <= capacity ? n + 1 : 0, 5);
        if (n + 1 <= capacity)
            data += "B" + fixed("01-01-1900", 27) + number(n, 5) + number(0, 5);
    }
    return data;
}

// A local installation of the demo family in a scratch folder; the full-capacity one carries
// the generated data file instead.
bool makeInstallation(const QString& folder, bool fullCapacity)
{
    if (!copyTree(QStringLiteral(KALV_SOURCE_DIR "/demo"), folder))
        return false;
    QDir(folder + "/site").removeRecursively(); // the web site fixture is no part of an installation
    QFile settings(folder + "/KalvPhoto/T0.oms");
    QByteArray line;
    if (settings.open(QIODevice::ReadOnly))
        line = settings.readAll();
    settings.close();
    line = line.leftJustified(70, ' ');
    if (fullCapacity)
        line.replace(0, 6, "12    ");
    line[55] = '9';
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate) || settings.write(line) != line.size())
        return false;
    settings.close();
    if (fullCapacity) {
        QFile data(folder + "/Kalvoran.dat");
        const std::string bytes = fullCapacityFamily();
        if (!data.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || data.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return false;
    }
    return true;
}

// The child's report: "SHOWN width height start-member" and each phase as name=ms since its main.
void report(int width, int height, long long startMember)
{
    std::string line = "SHOWN " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(startMember);
    for (const kalv::StartupPhase& phase : kalv::startupPhases()) {
        std::string name = phase.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        line += " " + name + "=" + std::to_string(phase.ms);
    }
    std::printf("%s\n", line.c_str());
}

// The program's own start (its application object, icon and menubar included) or a bare window's.
int runChild(int argc, char** argv)
{
    kalv::markStartupPhase("main");
    const std::string what = argv[2];
    if (what == "kalvoran") {
        kalv::App::prepare();
        int appArgc = 1;
        kalv::App app(appArgc, argv);
        kalv::markStartupPhase("application");
        SilentMessages silent;
        kalv::MessageBoxes::install(&silent);
        kalv::setProgramFolderOverride(std::string(argv[3]) + "/");
        kalv::Window1& window = kalv::Window1::instance();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 2;
        kalv::markStartupPhase("painted");
        report(window.width(), window.height(), static_cast<long long>(kalv::Module1::instance().mbrrec));
        std::fflush(stdout);
        kalv::MessageBoxes::install(nullptr);
        delete &window;
    } else {
        QApplication app(argc, argv);
        kalv::markStartupPhase("application");
        QMainWindow window;
        window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
        window.show();
        kalv::markStartupPhase("controls built");
        if (!QTest::qWaitForWindowExposed(&window))
            return 2;
        kalv::markStartupPhase("painted");
        report(window.width(), window.height(), 0);
        std::fflush(stdout);
    }
    return 0;
}

// Milliseconds from starting the child to its report; negative on failure.
double timeChild(const QStringList& arguments, QByteArray* report = nullptr)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(g_self, QStringList { "--child" } + arguments);
    QByteArray output;
    while (!output.contains('\n') && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    if (report)
        *report = output;
    return output.startsWith("SHOWN") ? ms : -1;
}

double g_bareMs = 0;

// Sums the phases of one report into `sums`: process_ms for the time before the child's main, then each
// phase from the end of the one before it.
void addPhases(const QByteArray& report, double totalMs, std::map<std::string, double>& sums)
{
    double last = 0;
    int order = 0;
    for (const QByteArray& field : report.trimmed().split(' ')) {
        const int equals = field.indexOf('=');
        if (equals < 0)
            continue;
        const double at = field.mid(equals + 1).toDouble();
        // Numbered, so that the output lists them in their order.
        sums[std::to_string(++order) + "_" + field.left(equals).toStdString() + "_ms"] += at - last;
        last = at;
    }
    sums["0_process_ms"] += totalMs - last;
}

void reportPhases(benchmark::State& state, const std::map<std::string, double>& sums)
{
    for (const auto& [name, sum] : sums)
        state.counters[name] = sum / static_cast<double>(state.iterations());
}

void BM_BareWindow(benchmark::State& state)
{
    double total = 0;
    std::map<std::string, double> phases;
    for (auto _ : state) {
        QByteArray report;
        const double ms = timeChild(
            { "bare", QString::number(g_windowSize.width()), QString::number(g_windowSize.height()) }, &report);
        if (ms < 0) {
            state.SkipWithError("the bare window did not show");
            return;
        }
        state.SetIterationTime(ms / 1000);
        total += ms;
        addPhases(report, ms, phases);
    }
    g_bareMs = total / static_cast<double>(state.iterations());
    reportPhases(state, phases);
}

void startMemberShown(benchmark::State& state, bool fullCapacity)
{
    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/Kalvoran";
    if (!makeInstallation(folder, fullCapacity)) {
        state.SkipWithError("cannot make the installation");
        return;
    }
    double total = 0;
    std::map<std::string, double> phases;
    for (auto _ : state) {
        QByteArray report;
        const double ms = timeChild({ "kalvoran", folder }, &report);
        if (ms < 0) {
            state.SkipWithError("the main window did not show");
            return;
        }
        state.SetIterationTime(ms / 1000);
        total += ms;
        addPhases(report, ms, phases);
        const QList<QByteArray> fields = report.trimmed().split(' ');
        if (fields.size() >= 4)
            state.counters["start_member"] = fields[3].toDouble();
    }
    reportPhases(state, phases);
    const double mean = total / static_cast<double>(state.iterations());
    if (g_bareMs > 0)
        state.counters["x_bare_window"] = mean / g_bareMs;
}

void BM_StartMemberShown_Demo(benchmark::State& state)
{
    startMemberShown(state, false);
}

void BM_StartMemberShown_FullCapacity(benchmark::State& state)
{
    startMemberShown(state, true);
}

// The bare window first, so the others can be set against it.
BENCHMARK(BM_BareWindow)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMemberShown_Demo)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMemberShown_FullCapacity)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    {
        QCoreApplication probe(argc, argv);
        g_self = QCoreApplication::applicationFilePath();
    }
    // One start of the demo first: it gives the main window's size for the bare window and
    // warms the file cache for every measurement alike.
    {
        QTemporaryDir scratch;
        const QString folder = scratch.path() + "/Kalvoran";
        QByteArray report;
        if (makeInstallation(folder, false) && timeChild({ "kalvoran", folder }, &report) >= 0) {
            const QList<QByteArray> fields = report.trimmed().split(' ');
            g_windowSize = QSize(fields.value(1).toInt(), fields.value(2).toInt());
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
