// A benchmark: the AMF 3 decode of the 5,000 records of bench_amf beside QJsonDocument::fromJson
// of the same records, each in a process of its own, so that each side meets a cold heap (the
// pages it touches are faulted in, as in an application that has just started). The parent writes
// both inputs to files and runs one child per side and round, interleaved (the order swapped
// every round), after one warm-up run of each. A child reads its input, then times its first
// decode with its check, and the release of the result, counting the page faults of each
// (getrusage); then a few more decodes, each after the last result was released (what the heap
// handed back by then is faulted in again). It reports its resident memory before the first
// decode and after the last release. The parent prints the medians of the figures and of the
// per-round ratios, and the whole run of each child as wait4 sees it. Fails only when a figure
// cannot be measured.
//   bench_amf_cold [ROUNDS]

#include "amf/amf3.h"
#include "benchfigures.h"
#include "benchrecords.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int Records = 5000;

long minorFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

long residentKb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool readFile(const char *path, QByteArray *out)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st
    {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    *out = QByteArray(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < out->size()) {
        const ssize_t n = read(fd, out->data() + done, size_t(out->size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    close(fd);
    return done == out->size();
}

// One decode with its check, then the release of its result: times and page faults of each.
struct Decode
{
    double decodeMs = 0, releaseMs = 0;
    long decodeFaults = 0, releaseFaults = 0;
};

bool decodeOnce(bool amf, const QByteArray &input, Decode *d)
{
    QElapsedTimer t;
    bool ok = false;
    const long f0 = minorFaults();
    t.start();
    qint64 decodeNs;
    long f1;
    if (amf) {
        QString error;
        Value v = Amf::decodeAmf3(input, &error);
        ok = v.isList() && v.toList().length() == Records;
        decodeNs = t.nsecsElapsed();
        f1 = minorFaults();
        v = Value();
    } else {
        QJsonDocument doc = QJsonDocument::fromJson(input);
        ok = doc.array().size() == Records;
        decodeNs = t.nsecsElapsed();
        f1 = minorFaults();
        doc = QJsonDocument();
    }
    const qint64 releaseNs = t.nsecsElapsed() - decodeNs;
    const long f2 = minorFaults();
    *d = {double(decodeNs) / 1e6, double(releaseNs) / 1e6, f1 - f0, f2 - f1};
    return ok;
}

// One side, in this process: the first decode (a fresh heap), then Later decodes, each after the
// last result was released. Prints "first-ms first-release-ms first-faults first-release-faults
// later-ms later-faults rss-before rss-after" (medians of the later ones, resident memory in KB
// before the first decode and after the last release), or fails.
constexpr int Later = 5;

int child(const char *side, const char *path)
{
    QByteArray input;
    if (!readFile(path, &input)) {
        std::fprintf(stderr, "bench_amf_cold: cannot read %s\n", path);
        return 1;
    }
    const bool amf = std::strcmp(side, "amf") == 0;
    // Room for the figures before the first decode, so that they take nothing from its heap.
    std::vector<double> laterMs;
    std::vector<double> laterFaults;
    laterMs.reserve(Later);
    laterFaults.reserve(Later);
    const long rssBefore = residentKb();
    Decode first;
    bool ok = decodeOnce(amf, input, &first);
    for (int i = 0; i < Later && ok; ++i) {
        Decode d;
        ok = decodeOnce(amf, input, &d);
        laterMs.push_back(d.decodeMs);
        laterFaults.push_back(double(d.decodeFaults));
    }
    const long rssAfter = residentKb();
    if (!ok) {
        std::fprintf(stderr, "bench_amf_cold: the %s side did not read %d records\n", side,
                     Records);
        return 1;
    }
    std::printf("%.4f %.4f %ld %ld %.4f %.0f %ld %ld\n", first.decodeMs, first.releaseMs,
                first.decodeFaults, first.releaseFaults, median(laterMs), median(laterFaults),
                rssBefore, rssAfter);
    return 0;
}

struct Run
{
    double decodeMs = 0, releaseMs = 0;
    long decodeFaults = 0, releaseFaults = 0;
    double laterMs = 0, laterFaults = 0;
    long rssBefore = 0, rssAfter = 0;
    double processMs = 0;   // the child's user and system time, whole run
    long processFaults = 0; // the child's page faults, whole run
};

bool runChild(const std::string &self, const char *side, const std::string &path, Run *run)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string sideArg = side, pathArg = path, selfArg = self, mode = "--run";
    char *args[] = {selfArg.data(), mode.data(), sideArg.data(), pathArg.data(), nullptr};
    pid_t pid;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    rusage u{};
    if (wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run->processMs = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3
        + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    run->processFaults = u.ru_minflt + u.ru_majflt;
    return std::sscanf(text.c_str(), "%lf %lf %ld %ld %lf %lf %ld %ld", &run->decodeMs,
                       &run->releaseMs, &run->decodeFaults, &run->releaseFaults, &run->laterMs,
                       &run->laterFaults, &run->rssBefore, &run->rssAfter)
        == 8
        && run->decodeMs > 0 && run->laterMs > 0;
}

template<typename F>
std::vector<double> each(const std::vector<Run> &runs, F f)
{
    std::vector<double> out;
    for (const Run &r : runs)
        out.push_back(double(f(r)));
    return out;
}

template<typename F>
std::vector<double> ratios(const std::vector<Run> &a, const std::vector<Run> &b, F f)
{
    std::vector<double> out;
    for (size_t i = 0; i < a.size(); ++i)
        out.push_back(double(f(a[i])) / std::max(double(f(b[i])), 1e-9));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return child(argv[2], argv[3]);

    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    List list;
    QJsonArray json;
    benchRecords(Records, &list, &json);
    QTemporaryDir dir;
    const std::string amfPath = (dir.path() + QStringLiteral("/records.amf")).toStdString();
    const std::string jsonPath = (dir.path() + QStringLiteral("/records.json")).toStdString();
    const auto write = [](const std::string &path, const QByteArray &bytes) {
        FILE *f = std::fopen(path.c_str(), "wb");
        const bool ok =
            f && std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
        return (f ? std::fclose(f) == 0 : false) && ok;
    };
    char self[4096];
    const ssize_t selfLen = readlink("/proc/self/exe", self, sizeof self - 1);
    if (!dir.isValid() || selfLen <= 0 || !write(amfPath, Amf::encodeAmf3(list))
        || !write(jsonPath, QJsonDocument(json).toJson(QJsonDocument::Compact))) {
        std::fprintf(stderr, "bench_amf_cold: a figure could not be measured (no input files)\n");
        return 1;
    }
    const std::string exe(self, size_t(selfLen));

    std::vector<Run> amfRuns, jsonRuns;
    bool ok = true;
    Run warm;
    ok = runChild(exe, "amf", amfPath, &warm) && runChild(exe, "json", jsonPath, &warm);
    for (int i = 0; i < rounds && ok; ++i) {
        Run a, j;
        if (i % 2 == 0)
            ok = runChild(exe, "amf", amfPath, &a) && runChild(exe, "json", jsonPath, &j);
        else
            ok = runChild(exe, "json", jsonPath, &j) && runChild(exe, "amf", amfPath, &a);
        amfRuns.push_back(a);
        jsonRuns.push_back(j);
    }
    if (!ok) {
        std::fprintf(stderr,
                     "bench_amf_cold: a figure could not be measured (a child run failed)\n");
        return 1;
    }
    const auto decodeMs = [](const Run &r) { return r.decodeMs; };
    const auto totalMs = [](const Run &r) { return r.decodeMs + r.releaseMs; };
    const auto decodeFaults = [](const Run &r) { return r.decodeFaults; };
    const auto totalFaults = [](const Run &r) { return r.decodeFaults + r.releaseFaults; };
    const auto laterMs = [](const Run &r) { return r.laterMs; };
    const auto laterFaults = [](const Run &r) { return r.laterFaults; };
    const auto grown = [](const Run &r) { return r.rssAfter - r.rssBefore; };
    const auto processMs = [](const Run &r) { return r.processMs; };
    const auto processFaults = [](const Run &r) { return r.processFaults; };
    std::printf("%d records, a process per side and round, %d rounds after a warm-up, medians "
                "(per-round ratios)\n",
                Records, rounds);
    std::printf("first decode in the process: AMF3 %.2f ms, JSON parse %.2f ms, ratio %.2f\n",
                median(each(amfRuns, decodeMs)), median(each(jsonRuns, decodeMs)),
                median(ratios(amfRuns, jsonRuns, decodeMs)));
    std::printf("  with the release: AMF3 %.2f ms, JSON %.2f ms, ratio %.2f\n",
                median(each(amfRuns, totalMs)), median(each(jsonRuns, totalMs)),
                median(ratios(amfRuns, jsonRuns, totalMs)));
    std::printf(
        "  page faults: AMF3 %.0f, JSON %.0f, ratio %.2f; with the release: AMF3 %.0f, JSON %.0f\n",
        median(each(amfRuns, decodeFaults)), median(each(jsonRuns, decodeFaults)),
        median(ratios(amfRuns, jsonRuns, decodeFaults)), median(each(amfRuns, totalFaults)),
        median(each(jsonRuns, totalFaults)));
    std::printf(
        "%d later decodes, each after the last result was released: AMF3 %.2f ms, %.0f faults; "
        "JSON %.2f ms, %.0f faults; ratio %.2f\n",
        Later, median(each(amfRuns, laterMs)), median(each(amfRuns, laterFaults)),
        median(each(jsonRuns, laterMs)), median(each(jsonRuns, laterFaults)),
        median(ratios(amfRuns, jsonRuns, laterMs)));
    std::printf("resident memory after the last release, beside before the first decode: AMF3 "
                "%+.0f KB, JSON %+.0f KB\n",
                median(each(amfRuns, grown)), median(each(jsonRuns, grown)));
    std::printf(
        "whole child run (wait4): AMF3 %.1f ms CPU, %.0f faults; JSON %.1f ms CPU, %.0f faults\n",
        median(each(amfRuns, processMs)), median(each(amfRuns, processFaults)),
        median(each(jsonRuns, processMs)), median(each(jsonRuns, processFaults)));
    return 0;
}
