/*
 * Implements the dynamic value model. A Value holds a scalar or a handle to shared list or record
 * data, so a change made through one handle is seen through its copies. Record and List change
 * that data first and tell its notifier afterwards. Walks that turn a graph into text, variants or
 * JSON, or read variants and JavaScript in, spend from a budget of size and depth. Handles are
 * reference counted, so graphs that refer back to themselves are left to ValueCycles, which
 * empties those held by nothing outside, while the destructors release deep chains in a loop.
 */
#include "value.h"

#include "valuelog.h"

#include <QJSValue>
#include <QJSValueIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------------------------
// Record

Record::Record() : d(std::make_shared<RecordData>()) {}

Record Record::observable()
{
    Record r;
    r.d->observable = true;
    return r;
}

Record::Record(std::initializer_list<std::pair<QString, Value>> fields) : Record()
{
    for (const auto &f : fields)
        set(f.first, f.second);
}

bool Record::isObservable() const
{
    return d->observable;
}
// The flag lives in the shared data, so setting it through one handle sets it for the copies of
// that handle too.
void Record::setObservable(bool on)
{
    d->observable = on;
}
QString Record::className() const
{
    return d->className;
}
void Record::setClassName(const QString &name)
{
    d->className = name;
}
bool Record::has(const QString &key) const
{
    return d->find(key) >= 0;
}

Value Record::value(const QString &key) const
{
    const qsizetype i = d->find(key);
    return i >= 0 ? d->entries.at(i).second : Value();
}

Value Record::operator[](const QString &key) const
{
    return value(key);
}

// Stores first and reports after, so a listener that reads the record finds the new value. An
// existing key keeps its place in the order and a new one goes last. changed() is called even when
// the new value equals the old.
Record &Record::set(const QString &key, const Value &value)
{
    d->put(key, value);
    d->changed(key);
    return *this;
}

// Removing an absent key returns false and reports nothing.
bool Record::remove(const QString &key)
{
    if (!d->take(key))
        return false;
    d->changed(key);
    return true;
}

void Record::clear()
{
    // The names are taken before the data is emptied, since the reports need them. Listeners are
    // told key by key, but all of them find the record already empty.
    const QStringList old = keys();
    d->clear();
    for (const QString &k : old)
        d->changed(k);
}

QStringList Record::keys() const
{
    QStringList out;
    out.reserve(d->entries.size());
    for (const auto &e : std::as_const(d->entries))
        out.append(e.first);
    return out;
}

int Record::size() const
{
    return int(d->entries.size());
}
bool Record::isEmpty() const
{
    return d->entries.isEmpty();
}

// The id is made on the first request and stored in the shared data, so later calls and other
// handles get the same one. Asking for it therefore changes the data, even through a const record.
QString Record::uid() const
{
    QString uid = d->uid();
    if (uid.isEmpty()) {
        uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        d->setUid(uid);
    }
    return uid;
}

void Record::setUid(const QString &uid)
{
    d->setUid(uid);
}
RecordNotifier *Record::notifier() const
{
    return d->notifier();
}

// Copies the fields alone: nested lists and records stay shared with the source, and the
// observable flag, class name and uid are not carried over. The two entry lists share storage
// until one of them is written, a state that collectFrom() has to allow for.
Record Record::shallowCopy() const
{
    Record copy;
    copy.d->entries = d->entries;
    // The entries were assigned without put(), so the index must be built here, or find() would
    // miss every key of a large record.
    copy.d->reindex();
    return copy;
}

// ---------------------------------------------------------------------------------------------
// RecordData

qsizetype RecordData::find(const QString &key) const
{
    // Small records are searched in order, larger ones through m_index alone. While the size is
    // above IndexThreshold, a key missing from the index counts as absent, so each change to
    // entries must keep the index in step.
    if (entries.size() > IndexThreshold)
        return m_index.value(key, -1);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).first == key)
            return i;
    return -1;
}

// The pointer leads into entries and holds until entries next changes. The non-const access also
// detaches storage shared with a shallow copy, so writing through the pointer leaves that copy
// alone.
Value *RecordData::slot(const QString &key)
{
    const qsizetype i = find(key);
    return i >= 0 ? &entries[i].second : nullptr;
}

void RecordData::put(const QString &key, const Value &value)
{
    if (Value *existing = slot(key)) {
        *existing = value;
        return;
    }
    entries.append({key, value});
    // An empty index here means that this append has just passed IndexThreshold, so all the
    // entries are indexed at once. After that, one insert per new key is enough, as an append
    // moves no other entry.
    if (entries.size() > IndexThreshold) {
        if (m_index.isEmpty())
            reindex();
        else
            m_index.insert(key, entries.size() - 1);
    }
}

bool RecordData::take(const QString &key)
{
    const qsizetype i = find(key);
    if (i < 0)
        return false;
    entries.removeAt(i);
    // The removal shifts every later entry down by one, so the stored positions are made anew. If
    // the size has fallen back to IndexThreshold, this leaves the index empty and find() searches
    // in order again.
    reindex();
    return true;
}

void RecordData::clear()
{
    entries.clear();
    m_index.clear();
}

// Leaves the index empty at or below IndexThreshold. put() relies on that to notice when a growing
// record needs its first index.
void RecordData::reindex()
{
    m_index.clear();
    if (entries.size() <= IndexThreshold)
        return;
    m_index.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        m_index.insert(entries.at(i).first, i);
}

RecordData::Extra *RecordData::extra()
{
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return m_extra.get();
}

// Made on the first request and owned by the data, so a record nobody watches has no QObject. The
// pointer is good as long as some handle keeps the data alive; callers must not delete it.
RecordNotifier *RecordData::notifier()
{
    Extra *e = extra();
    if (!e->notifier)
        e->notifier = std::make_unique<RecordNotifier>();
    return e->notifier.get();
}

ListNotifier *ListData::notifier()
{
    if (!m_notifier)
        m_notifier = std::make_unique<ListNotifier>();
    return m_notifier.get();
}

// ---------------------------------------------------------------------------------------------
// Releasing nested data and collecting cycles

// The walks over the live data behind handles, for the destructors and the cycle collector.
struct ValueGraph
{
    // The data a list or record value refers to, with its owner count; null for other values.
    static const void *node(const Value &v, long *uses, bool *isList)
    {
        // Looks at the stored handle in place. Going through toList() or toRecord() would make one
        // more owner and falsify the count that collectFrom() compares.
        if (const auto *l = std::get_if<::List>(&v.v)) {
            *uses = l->d.use_count();
            *isList = true;
            return l->d.get();
        }
        if (const auto *r = std::get_if<::Record>(&v.v)) {
            *uses = r->d.use_count();
            *isList = false;
            return r->d.get();
        }
        return nullptr;
    }
    // A type-erased owner that keeps the data of a list or record alive, and still destroys it as
    // its real type. It is empty for other values, which callers use as the test for them.
    static std::shared_ptr<void> handle(const Value &v)
    {
        if (const auto *l = std::get_if<::List>(&v.v))
            return l->d;
        if (const auto *r = std::get_if<::Record>(&v.v))
            return r->d;
        return {};
    }
    // A text of 10 characters costs WrittenValueCost + 10. A list or record costs the fixed part
    // alone, because its items are charged when the walk gets to them.
    static qsizetype writtenCost(const Value &v)
    {
        if (const auto *s = std::get_if<QString>(&v.v))
            return Value::WrittenValueCost + s->size();
        if (const auto *b = std::get_if<QByteArray>(&v.v))
            return Value::WrittenValueCost + b->size();
        return Value::WrittenValueCost;
    }
};

namespace {

// Destroying a long chain of nested lists and records one inside the other would recurse once
// per level. Past a modest depth, the contents of the data being destroyed are parked and
// released by the outermost destructor in a loop instead.
constexpr int MaxReleaseDepth = 64;
// Trivially destructible, so data released while the program ends (after this thread's own
// objects are gone) still finds them.
thread_local int releaseDepth = 0;
// Null except while a deep release is under way: the first parked value creates the queue and the
// outermost destructor deletes it.
thread_local QList<Value> *releaseLater = nullptr;

// In a chain of 200 nested lists, the destructors of the first 64 run inside one another and the
// 65th parks the 66th. Once the stack has unwound, the outermost one releases the 66th from its
// loop, which parks the 130th, and that one later the 194th. The stack stays at about 64 levels,
// however long the chain is.
template<typename Container, typename Each>
void releaseContents(Container &contents, Each valueOf)
{
    if (contents.isEmpty())
        return;
    if (releaseDepth >= MaxReleaseDepth) {
        // If the storage is shared with another container, letting go of it destroys no items, so
        // there is nothing to park and the items must not be moved out from under the other owner.
        if (contents.isDetached()) {
            for (auto &entry : contents) {
                // Only lists and records can lead deeper. Scalars and texts are freed with the
                // container below.
                if (Value &v = valueOf(entry); v.isList() || v.isRecord()) {
                    if (!releaseLater)
                        releaseLater = new QList<Value>;
                    releaseLater->append(std::move(v));
                }
            }
        }
        contents = Container();
        return;
    }
    ++releaseDepth;
    contents = Container();
    // Only the outermost call drains the queue. An inner one doing so would release the parked
    // values on top of the stack they were parked to spare.
    if (releaseDepth == 1 && releaseLater) {
        while (!releaseLater->isEmpty()) {
            // The value is taken off the queue before it is released, because its destructors may
            // append to the queue again.
            Value v = releaseLater->takeLast();
            v = Value();
        }
        // The pointer is cleared before the delete, so the next deep release on this thread starts
        // with a new queue.
        delete std::exchange(releaseLater, nullptr);
    }
    --releaseDepth;
}

} // namespace

RecordData::~RecordData()
{
    releaseContents(entries, [](std::pair<QString, Value> &e) -> Value & { return e.second; });
}

ListData::~ListData()
{
    filter = nullptr;
    releaseContents(items, [](Value &v) -> Value & { return v; });
}

namespace {

struct CycleCandidate
{
    // A weak reference, so being listed does not keep the data alive. The pointer has lost its
    // type, hence isList beside it.
    std::weak_ptr<void> node;
    bool isList = false;
    qsizetype weight = 1;
};

// The candidates of one thread. pendingWeight is what was added since the last full pass,
// survivingWeight what that pass left alive; addCandidate() compares the two to decide when the
// next pass is due. collecting stops a pass from starting inside another.
struct CycleRegistry
{
    std::vector<CycleCandidate> candidates;
    qsizetype pendingWeight = 0;
    qsizetype survivingWeight = 0;
    bool collecting = false;
    ~CycleRegistry();
};

thread_local CycleRegistry cycleRegistry;
// Kept outside the registry because it must still be readable once the registry is destroyed:
// values released later on this thread may call in, and then find the collector closed.
thread_local bool cycleRegistryGone = false;

// Trial deletion over the graphs reachable from the roots: an owner count of a list or record
// that is not explained by references from inside the graph (or by the collector's own hold on
// a root) is a holder outside, and everything it reaches is alive. The rest is garbage held only
// by its cycles: it is emptied, and the handles then free it as usual.
qsizetype collectFrom(const std::vector<std::pair<std::shared_ptr<void>, bool>> &roots)
{
    // uses is the owner count when the node was first met; inside counts the references to it
    // found in the graph, plus the collector's holds. Take a record and a list that contain each
    // other, with the record as root: the record has 2 uses and 2 inside, the list 1 and 1, so
    // both are garbage. A variable that still holds the list raises its uses to 2, which makes the
    // list alive and, through it, the record.
    struct Node
    {
        long uses = 0;
        long inside = 0;
        bool isList = false;
        bool live = false;
    };
    QHash<const void *, Node> nodes;
    std::vector<const void *> work;
    // Walks all the stored items, including those a filter hides, because hidden items are owned
    // just the same.
    const auto each = [](const void *p, const Node &n, auto fn) {
        if (n.isList) {
            for (const Value &v : static_cast<const ListData *>(p)->items)
                fn(v);
        } else {
            for (const auto &e : static_cast<const RecordData *>(p)->entries)
                fn(e.second);
        }
    };
    // With shared storage the owner counts mislead: two lists over one storage reach the same
    // handle twice, though it counts as one owner. Such a node is taken as alive instead of being
    // judged by its numbers.
    const auto shared = [](const void *p, const Node &n) {
        // Storage shared with a copy elsewhere (a shallow copy): count it as held from outside.
        if (n.isList) {
            const auto &items = static_cast<const ListData *>(p)->items;
            return !items.isEmpty() && !items.isDetached();
        }
        const auto &entries = static_cast<const RecordData *>(p)->entries;
        return !entries.isEmpty() && !entries.isDetached();
    };
    for (const auto &[root, isList] : roots) {
        auto it = nodes.find(root.get());
        if (it == nodes.end()) {
            // All the roots were locked before this loop, so use_count() already includes every
            // hold of the collector, even for a root listed twice.
            it = nodes.insert(root.get(), Node{root.use_count(), 0, isList, false});
            work.push_back(root.get());
        }
        // Runs once per hold, duplicates included, to match what use_count() has counted.
        ++it->inside; // the collector's own hold
    }
    while (!work.empty()) {
        const void *p = work.back();
        work.pop_back();
        // The node is passed as a copy, since inserting children below can rehash the table and
        // would leave a reference to it dangling.
        each(p, nodes.value(p), [&](const Value &child) {
            long uses;
            bool isList;
            const void *c = ValueGraph::node(child, &uses, &isList);
            if (!c)
                return;
            auto it = nodes.find(c);
            if (it == nodes.end()) {
                it = nodes.insert(c, Node{uses, 0, isList, false});
                work.push_back(c);
            }
            // Counted for each reference, not once per child: a list that holds the same record
            // twice accounts for two of its owners.
            ++it->inside;
        });
    }
    // These are the starting points for the second walk: nodes with an owner that the graph does
    // not explain, or with shared storage.
    for (auto it = nodes.begin(); it != nodes.end(); ++it)
        if (it->uses > it->inside || shared(it.key(), *it))
            work.push_back(it.key());
    while (!work.empty()) {
        const void *p = work.back();
        work.pop_back();
        // A reference will do here, as the first walk has entered every node that can be reached
        // and this one inserts none.
        Node &n = nodes[p];
        if (n.live)
            continue;
        n.live = true;
        each(p, n, [&](const Value &child) {
            long uses;
            bool isList;
            // Being alive spreads along references, so garbage is what no live node leads to, even
            // if its own counts looked balanced. Nodes already marked are skipped, which also ends
            // the walk in a cycle.
            if (const void *c = ValueGraph::node(child, &uses, &isList); c && !nodes.value(c).live)
                work.push_back(c);
        });
    }
    // Empty the garbage first, then let go of the contents, so no destructor runs while the
    // graph is being walked.
    QList<QList<Value>> lists;
    // These two lists keep the contents alive until the function returns. Were they dropped inside
    // the loop, freeing one node could destroy another that nodes still names by its bare address.
    QList<QList<std::pair<QString, Value>>> records;
    qsizetype emptied = 0;
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        if (it->live)
            continue;
        ++emptied;
        if (it->isList) {
            auto *d = static_cast<ListData *>(const_cast<void *>(it.key()));
            lists.append(std::exchange(d->items, {}));
            // The view holds positions in items, which is now empty, so it must go as well.
            d->view.clear();
            d->filter = nullptr;
        } else {
            auto *d = static_cast<RecordData *>(const_cast<void *>(it.key()));
            records.append(std::exchange(d->entries, {}));
            // The entries have been moved out already; this clears the index, which would
            // otherwise point to positions that no longer exist.
            d->clear();
        }
    }
    // Counts the lists and records emptied. Their data is freed when the last handle goes, for the
    // roots once the caller drops its holds.
    return emptied;
}

CycleRegistry::~CycleRegistry()
{
    // The thread ends: whatever it still names is checked a last time.
    ValueCycles::collect();
    // Set after the last pass, because collect() returns at once when it finds this flag.
    cycleRegistryGone = true;
}

} // namespace

// Registers a list or record that may be part of a cycle; other values are ignored. Adding one may
// run a full pass right here, which can empty other unreachable graphs. The value itself survives
// that pass, because h still owns it and counts as a holder outside.
void ValueCycles::addCandidate(const Value &value, qsizetype weight)
{
    if (cycleRegistryGone)
        return;
    CycleRegistry &reg = cycleRegistry;
    std::shared_ptr<void> h = ValueGraph::handle(value);
    if (!h)
        return;
    reg.candidates.push_back({h, value.isList(), weight});
    reg.pendingWeight += weight;
    // Waiting until the new weight exceeds what survived last time keeps big live graphs from
    // being walked again for every few additions. With survivors weighing 50000, and
    // AutoCollectWeight below that, the next pass starts once the pending weight exceeds 50000.
    // During a pass candidates are just queued.
    if (!reg.collecting && reg.pendingWeight > qMax(AutoCollectWeight, reg.survivingWeight))
        collect();
}

// Checks all the registered candidates and returns how many lists and records were emptied. It
// returns 0 without doing anything if a pass is already running or the thread's registry is gone.
qsizetype ValueCycles::collect()
{
    if (cycleRegistryGone)
        return 0;
    CycleRegistry &reg = cycleRegistry;
    if (reg.collecting)
        return 0;
    reg.collecting = true;
    std::vector<std::pair<std::shared_ptr<void>, bool>> roots;
    roots.reserve(reg.candidates.size());
    // Locking takes a hold on each candidate that still exists, so none can vanish while the graph
    // is being walked. Expired ones are skipped.
    for (const CycleCandidate &c : reg.candidates)
        if (std::shared_ptr<void> h = c.node.lock())
            roots.emplace_back(std::move(h), c.isList);
    const qsizetype emptied = roots.empty() ? 0 : collectFrom(roots);
    // Dropping the holds frees the emptied roots, which is why it comes before the expired
    // candidates are sorted out.
    roots.clear();
    // Keep the candidates that are still alive: a graph held now may be let go later.
    std::erase_if(reg.candidates, [](const CycleCandidate &c) { return c.node.expired(); });
    // Summed again from the list instead of adjusted, so it includes candidates that were added
    // while the pass ran.
    reg.survivingWeight = 0;
    for (const CycleCandidate &c : reg.candidates)
        reg.survivingWeight += c.weight;
    reg.pendingWeight = 0;
    reg.collecting = false;
    return emptied;
}

// Checks just the given values and leaves the registered candidates and their weights alone. The
// list comes by value so that it can be emptied here: a caller that keeps its own copy still
// counts as a holder outside, and its values then stay as they are. Move the list in to have them
// collected.
qsizetype ValueCycles::collect(QList<Value> candidates)
{
    if (cycleRegistryGone)
        return 0;
    CycleRegistry &reg = cycleRegistry;
    if (reg.collecting)
        return 0;
    reg.collecting = true;
    std::vector<std::pair<std::shared_ptr<void>, bool>> roots;
    for (const Value &v : std::as_const(candidates))
        if (std::shared_ptr<void> h = ValueGraph::handle(v))
            roots.emplace_back(std::move(h), v.isList());
    candidates.clear(); // the collector's holds are the only ones it may discount
    const qsizetype emptied = roots.empty() ? 0 : collectFrom(roots);
    roots.clear();
    reg.collecting = false;
    return emptied;
}

qsizetype ValueCycles::candidateCount()
{
    if (cycleRegistryGone)
        return 0;
    // Expired entries are dropped first, so the count is of candidates that still exist.
    std::erase_if(cycleRegistry.candidates,
                  [](const CycleCandidate &c) { return c.node.expired(); });
    return qsizetype(cycleRegistry.candidates.size());
}

// ---------------------------------------------------------------------------------------------
// List

List::List() : d(std::make_shared<ListData>()) {}

List List::observable()
{
    List l;
    l.d->observable = true;
    return l;
}

List::List(std::initializer_list<Value> items) : List()
{
    d->items = QList<Value>(items);
}
List::List(const QList<Value> &items) : List()
{
    d->items = items;
}

bool List::isObservable() const
{
    return d->observable;
}
void List::setObservable(bool on)
{
    d->observable = on;
}
int List::length() const
{
    return d->shownLength();
}

// index counts shown items; storedIndex() turns it into a position in items. Outside the shown
// range the result is undefined, not an error.
Value List::at(int index) const
{
    if (index < 0 || index >= d->shownLength())
        return Value();
    return d->items.at(d->storedIndex(index));
}

Value List::operator[](int index) const
{
    return at(index);
}

// The items in shown order. Without a view this is the stored list itself, shared until written;
// with one, a new list is put together from the view's positions.
QList<Value> List::items() const
{
    if (!d->viewActive)
        return d->items;
    QList<Value> out;
    out.reserve(d->view.size());
    for (int i : d->view)
        out.append(d->items.at(i));
    return out;
}

// All the stored items in stored order, whatever sort or filter is set. The reference is into the
// shared data, so it shows later changes.
const QList<Value> &List::source() const
{
    return d->items;
}
int List::sourceLength() const
{
    return int(d->items.size());
}

List &List::append(const Value &value)
{
    d->items.append(value);
    // The new item is stored last, but a sort may show it anywhere and a filter may hide it. No
    // single row can be named, so listeners get a reset.
    if (d->viewActive) {
        d->rebuildView();
        d->emitReset();
    } else {
        d->emitInserted(int(d->items.size()) - 1, 1);
    }
    return *this;
}

void List::insert(int index, const Value &value)
{
    if (d->viewActive) {
        // Inserting into a sorted or filtered view places the item by the view's rules.
        const int stored = index >= d->view.size() ? int(d->items.size()) : d->view.at(index);
        d->items.insert(stored, value);
        d->rebuildView();
        d->emitReset();
        return;
    }
    // Without a view, an index out of range is moved to the nearest end: -3 inserts at the front,
    // 99 in a list of 4 at the end.
    index = qBound(0, index, int(d->items.size()));
    d->items.insert(index, value);
    d->emitInserted(index, 1);
}

void List::set(int index, const Value &value)
{
    const int stored = d->storedIndex(index);
    if (stored < 0 || stored >= d->items.size())
        return;
    d->items[stored] = value;
    // The new value may sort elsewhere or fail the filter, so the whole view is made again.
    // Without a view the row stays where it is and one update is enough.
    if (d->viewActive) {
        d->rebuildView();
        d->emitReset();
    } else {
        d->emitUpdated(index);
    }
}

Value List::removeAt(int index)
{
    const int stored = d->storedIndex(index);
    if (index < 0 || stored < 0 || stored >= d->items.size())
        return Value();
    // The item is taken out before the view is rebuilt, as its removal shifts the stored positions
    // behind it. The result keeps the item alive for the caller.
    Value removed = d->items.takeAt(stored);
    if (d->viewActive) {
        d->rebuildView();
        d->emitReset();
    } else {
        d->emitRemoved(index, 1);
    }
    return removed;
}

// The sort order and filter stay set, so items added later are sorted and filtered as before.
void List::clear()
{
    d->items.clear();
    d->view.clear();
    d->emitReset();
}

void List::setSource(const QList<Value> &items)
{
    d->items = items;
    if (d->viewActive)
        d->rebuildView();
    d->emitReset();
}

void List::setSort(const QList<SortField> &order)
{
    d->sortOrder = order;
    refresh();
}

QList<SortField> List::sort() const
{
    return d->sortOrder;
}

void List::setFilter(const Filter &filter)
{
    d->filter = filter;
    refresh();
}

bool List::hasFilter() const
{
    return bool(d->filter);
}

// Recomputes the view from the current sort order and filter and reports a reset. setSort() and
// setFilter() end here, and so must code that writes the list's data directly, as deepCopyOf()
// does. With neither set, viewActive goes off and shown positions equal stored ones.
void List::refresh()
{
    d->viewActive = !d->sortOrder.isEmpty() || bool(d->filter);
    if (d->viewActive)
        d->rebuildView();
    else
        d->view.clear();
    d->emitReset();
}

ListNotifier *List::notifier() const
{
    return d->notifier();
}

namespace {

// The natural order of an observable list's sort: numbers by value, texts alphabetically,
// absent values first.
int compareForSort(const Value &a, const Value &b)
{
    // An absent value against a present one gives 0 - 1 = -1, so it sorts first; two absent ones
    // give 0 and count as equal. A descending sort turns this round and puts them last.
    if (a.isNullish() || b.isNullish())
        return int(!a.isNullish()) - int(!b.isNullish());
    if (a.isNumber() && b.isNumber()) {
        const double x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isDate() && b.isDate()) {
        const qint64 x = a.toDate().toMSecsSinceEpoch(), y = b.toDate().toMSecsSinceEpoch();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isBool() && b.isBool())
        return int(a.toBool()) - int(b.toBool());
    // Values of different kinds are compared as text, so the number 10 comes before the text "9".
    return QString::localeAwareCompare(a.toString(), b.toString());
}

} // namespace

// The view is a list of stored positions: items stay where they are and the view alone is filtered
// and sorted. For fields n of 3, 1, 2 and a filter n > 1 it is first 0, 2 and, sorted by n, then
// 2, 0. Nothing is reported here; callers do that once the view is complete.
void ListData::rebuildView()
{
    view.clear();
    view.reserve(items.size());
    for (int i = 0; i < items.size(); ++i)
        if (!filter || filter(items.at(i)))
            view.append(i);
    if (sortOrder.isEmpty())
        return;
    // The fields are tried in order and the first that differs decides. Items equal in all of them
    // keep their stored order, because the sort is stable.
    std::stable_sort(view.begin(), view.end(), [this](int l, int r) {
        for (const SortField &f : sortOrder) {
            // An item that is no record gives undefined for the field and so sorts with the absent
            // values.
            const int c = compareForSort(items.at(l)[f.field], items.at(r)[f.field]);
            if (c != 0)
                return f.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// Value

Value::Value(qint64 n)
{
    // A number within the int range is kept as an int, anything beyond as a double: 3000000000
    // becomes a double. Doubles hold whole numbers exactly up to 2^53; larger ones may be rounded.
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        v = int(n);
    else
        v = double(n);
}

Value Value::bytes(const QByteArray &b)
{
    Value out;
    out.v = b;
    return out;
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        return false;
    case Type::Bool:
        return std::get<bool>(v);
    case Type::Int:
        return std::get<int>(v) != 0;
    case Type::Double: {
        const double d = std::get<double>(v);
        return d != 0 && !std::isnan(d);
    }
    case Type::String:
        // Any text with characters in it is true, even "false" and "0".
        return !std::get<QString>(v).isEmpty();
    case Type::Date:
        return std::get<QDateTime>(v).isValid();
    case Type::Bytes:
    case Type::List:
    case Type::Record:
        // These are true even when they are empty.
        return true;
    }
    return false;
}

// Blank text gives 0 and text that is no number gives NaN. " 12 " gives 12, "0x1F" gives 31, and
// "1,5" gives NaN because of the comma.
double Value::stringToNumber(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qulonglong n = t.mid(2).toULongLong(&ok, 16);
        return ok ? double(n) : std::numeric_limits<double>::quiet_NaN();
    }
    if (t == QLatin1String("Infinity") || t == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    // Only plain decimal notation: no locale separators, no "inf"/"nan" spellings.
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::numeric_limits<double>::quiet_NaN();
    const double d = t.toDouble(&ok);
    return ok ? d : std::numeric_limits<double>::quiet_NaN();
}

// Writes the shortest digits that read back as the same number, with a point whatever the locale.
// Negative zero is written as "0".
QString Value::numberToString(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (d == 0)
        return QStringLiteral("0");
    char buf[64];
    const double a = std::fabs(d);
    // Between these bounds the number is written without an exponent: 1e20 appears with all its
    // zeros, 1e21 as "1e+21". The upper bound also keeps the fixed form well within the buffer.
    if (a >= 1e-6 && a < 1e21) {
        auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    // Exponent form, written as 1.5e+25 / 1e-7.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    const int e = int(s.indexOf(u'e'));
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    const bool neg = exp.startsWith(u'-');
    if (exp.startsWith(u'+') || exp.startsWith(u'-'))
        exp.remove(0, 1);
    // to_chars writes at least two exponent digits; leading zeros are removed until one digit is
    // left, so "1e-07" becomes "1e-7".
    while (exp.size() > 1 && exp.startsWith(u'0'))
        exp.remove(0, 1);
    return mant + u'e' + (neg ? u'-' : u'+') + exp;
}

double Value::toNumber() const
{
    switch (type()) {
    case Type::Undefined:
        return std::numeric_limits<double>::quiet_NaN();
    case Type::Null:
        return 0;
    case Type::Bool:
        return std::get<bool>(v) ? 1 : 0;
    case Type::Int:
        return std::get<int>(v);
    case Type::Double:
        return std::get<double>(v);
    case Type::String:
        return stringToNumber(std::get<QString>(v));
    case Type::Date: {
        const QDateTime &dt = std::get<QDateTime>(v);
        return dt.isValid() ? double(dt.toMSecsSinceEpoch())
                            : std::numeric_limits<double>::quiet_NaN();
    }
    case Type::Bytes:
    case Type::List:
    case Type::Record:
        // Goes by the text form: an empty list writes "" and gives 0, a list holding just 5 gives
        // 5, and the list 1, 2 writes "1,2" and gives NaN. So does a record.
        return stringToNumber(toString());
    }
    return std::numeric_limits<double>::quiet_NaN();
}

int Value::toInt() const
{
    if (isInt())
        return std::get<int>(v);
    const double d = toNumber();
    if (std::isnan(d) || std::isinf(d))
        return 0;
    // Wrap to 32 bits as a dynamic language's int() does.
    const double t = std::trunc(d);
    // The remainder is shifted into 0 to 2^32 - 1 before the casts, as converting a double that
    // does not fit the integer type is undefined. 4294967297 gives 1, 3000000000 gives
    // -1294967296, and -1.5 is cut to -1, becomes 4294967295 and ends as -1.
    const double m = std::fmod(t, 4294967296.0);
    qint64 n = qint64(m < 0 ? m + 4294967296.0 : m);
    return int(quint32(n));
}

namespace {

constexpr QChar Ellipsis(0x2026);

// The allowance of the Value::Budget in force on this thread, if any.
struct Allowance
{
    qsizetype left = 0;
    bool active = false;
    bool warned = false;
};
thread_local Allowance allowance;

// What a walk may still spend: its own MaxWrittenSize, or the thread's allowance while a Budget
// lives, so that every walk of that stretch of work spends from the one allowance.
struct Spending
{
    qsizetype own = Value::MaxWrittenSize;
    bool ownWarned = false;
    // left and warned point either at this object's own fields or at the thread's allowance. A
    // copy would keep pointing into the object it came from, which is why copying is disabled.
    qsizetype *left = &own;
    bool *warned = &ownWarned;

    Spending()
    {
        if (allowance.active) {
            left = &allowance.left;
            warned = &allowance.warned;
        }
    }
    Spending(const Spending &) = delete;
    Spending &operator=(const Spending &) = delete;

    // Warns once per walk, or once per allowance.
    void warn(const char *text)
    {
        if (*warned)
            return;
        *warned = true;
        qCWarning(lcValue, "%s", text);
    }
};

// What a walk that writes a graph out may still spend: values plus characters of text, and depth.
struct WriteBudget
{
    Spending spending;
    int depth = 0;
    bool cut = false;
    QList<const void *> path; // the lists and records being written, to cut cycles

    // Charges n, or refuses and ends the walk. The refusal is lasting: with 10 left, a charge of
    // 12 sets left to 0 and cut to true, so smaller items that would still fit are not written
    // after a gap. Under a Budget the zero also stops later walks that share the allowance.
    bool take(qsizetype n)
    {
        qsizetype &left = *spending.left;
        if (cut || n > left) {
            if (!cut)
                spending.warn("Value: a graph too large to write out whole was cut");
            cut = true;
            left = 0;
            return false;
        }
        left -= n;
        return true;
    }
    qsizetype textCost(const Value &v) const { return ValueGraph::writtenCost(v); }
    // Admits a list or record to the walk. One that is already on the path would close a cycle; it
    // is refused at that spot and the rest goes on. Each true result needs a matching leave(), a
    // false one must have none.
    bool enter(const void *node)
    {
        if (path.contains(node))
            return false;
        if (depth >= Value::MaxWrittenDepth) {
            // Asks for more than is left, so that going too deep ends the whole walk and warns
            // just as running out of size does.
            take(*spending.left + 1);
            return false;
        }
        ++depth;
        path.append(node);
        return true;
    }
    void leave()
    {
        --depth;
        // Taking the node off the path lets a shared part be written again at another place; only
        // a part inside itself is refused.
        path.removeLast();
    }
};

// The text a list writes, with an optional limit in characters: once it is reached, whatever
// more would be written marks the text as cut (full) and the walk stops.
struct TextOut
{
    QString text;
    qsizetype limit = -1;
    bool full = false;

    bool append(QStringView s)
    {
        if (limit < 0 || text.size() + s.size() <= limit) {
            text.append(s);
            return true;
        }
        // Fills up what room is left: with limit 5 and "ab" written, appending "cdef" adds "cde"
        // and marks the text full. If the cut would fall inside a surrogate pair, the first half
        // is dropped as well.
        qsizetype n = limit - text.size();
        if (n > 0 && s.at(n - 1).isHighSurrogate())
            --n;
        text.append(s.left(n));
        full = true;
        return false;
    }
};

void listToString(const List &list, WriteBudget &budget, TextOut &out)
{
    // A list inside itself writes nothing at that place.
    if (!budget.enter(list.data()))
        return;
    const ListData *d = list.data();
    const int n = d->shownLength();
    for (int i = 0; i < n && !budget.cut && !out.full; ++i) {
        if (!budget.take(Value::WrittenValueCost))
            break;
        if (i > 0 && !out.append(u","))
            break;
        const Value &item = d->items.at(d->storedIndex(i));
        // Null and undefined leave an empty place between the commas, so 1, null, 3 is written
        // "1,,3".
        if (item.isNullish())
            continue;
        if (item.isList()) {
            // Nested lists use the same budget and path, which a call to toString() would start
            // afresh, losing sight of cycles. No brackets are written: 1 followed by a list of 2
            // and 3 gives "1,2,3".
            listToString(item.toList(), budget, out);
        } else {
            // Asks for one character more than there is room for. A clipped item then comes back
            // longer than the room even if half a surrogate pair was dropped, so append() cuts it,
            // sets full, and the item's own ellipsis does not get into the text.
            const QString text =
                out.limit < 0 ? item.toString() : item.toString(out.limit - out.text.size() + 1);
            if (budget.take(text.size()))
                out.append(text);
        }
    }
    budget.leave();
}

} // namespace

QString Value::toString() const
{
    switch (type()) {
    case Type::Undefined:
        return QStringLiteral("undefined");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return std::get<bool>(v) ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int:
        return QString::number(std::get<int>(v));
    case Type::Double:
        return numberToString(std::get<double>(v));
    case Type::String:
        return std::get<QString>(v);
    case Type::Date:
        return std::get<QDateTime>(v).toString(Qt::ISODateWithMs);
    case Type::Bytes:
        return QString::fromUtf8(std::get<QByteArray>(v));
    case Type::List: {
        // Without a limit, a list that runs out of budget ends early with no mark in the text; the
        // warning in the log is the sign of it.
        WriteBudget budget;
        TextOut out;
        listToString(std::get<::List>(v), budget, out);
        return out.text;
    }
    case Type::Record:
        return QStringLiteral("[object Object]");
    }
    return QString();
}

// A negative limit means none. The ellipsis that marks a cut comes on top, so the result can be
// maxChars + 1 long.
QString Value::toString(qsizetype maxChars) const
{
    if (maxChars < 0)
        return toString();
    switch (type()) {
    case Type::List: {
        WriteBudget budget;
        TextOut out;
        out.limit = maxChars;
        listToString(std::get<::List>(v), budget, out);
        if (out.full || budget.cut)
            out.text.append(Ellipsis);
        return out.text;
    }
    case Type::Bytes: {
        // Each character takes at most four bytes: what lies beyond those is never shown.
        const QByteArray &b = std::get<QByteArray>(v);
        // The comparison with b.size() comes first, so a huge maxChars is not multiplied. The 4
        // spare bytes make sure that at least one character too many is decoded, which tells
        // clipped() to add the ellipsis.
        return clipped(
            QString::fromUtf8(maxChars >= b.size() ? b : b.left(qMin(b.size(), maxChars * 4 + 4))),
            maxChars);
    }
    default:
        return clipped(toString(), maxChars);
    }
}

// Clips "abcdef" at 3 to "abc" and an ellipsis, and returns text that fits unchanged. A surrogate
// pair on the border is left out whole.
QString Value::clipped(const QString &text, qsizetype maxChars)
{
    if (maxChars < 0 || text.size() <= maxChars)
        return text;
    qsizetype n = maxChars;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n) + Ellipsis;
}

// While the outermost Budget on a thread lives, the walks there share its total. One made inside
// it changes nothing, not even with a larger total, so an inner function cannot widen its caller's
// limit. A negative total counts as 0.
Value::Budget::Budget(qsizetype total) : m_outermost(!allowance.active)
{
    if (!m_outermost)
        return;
    allowance.active = true;
    allowance.left = qMax<qsizetype>(total, 0);
    allowance.warned = false;
}

Value::Budget::~Budget()
{
    // Only the Budget that opened the allowance closes it; an inner one ending early must leave it
    // in force.
    if (m_outermost)
        allowance.active = false;
}

// Gives -1 when no Budget is in force, to tell that apart from an allowance that is used up.
qsizetype Value::Budget::left()
{
    return allowance.active ? allowance.left : -1;
}

QDateTime Value::toDate() const
{
    return isDate() ? std::get<QDateTime>(v) : QDateTime();
}
QByteArray Value::toBytes() const
{
    return isBytes() ? std::get<QByteArray>(v) : QByteArray();
}
List Value::toList() const
{
    // A value of another kind gives a new empty list, so what is appended to that result does not
    // reach the value.
    return isList() ? std::get<::List>(v) : ::List();
}
Record Value::toRecord() const
{
    return isRecord() ? std::get<::Record>(v) : ::Record();
}

Value Value::operator[](const QString &key) const
{
    // A missing field and a value that is no record both give undefined, so lookups can be chained
    // without checks.
    return isRecord() ? std::get<::Record>(v).value(key) : Value();
}

Value Value::at(int index) const
{
    return isList() ? std::get<::List>(v).at(index) : Value();
}

bool Value::has(const QString &key) const
{
    return isRecord() && std::get<::Record>(v).has(key);
}

bool Value::strictEquals(const Value &o) const
{
    // An int and a double are compared by value, so 1 equals 1.0.
    if (isNumber() && o.isNumber())
        return toNumber() == o.toNumber(); // NaN equals nothing
    if (type() != o.type())
        return false;
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        return true;
    case Type::Bool:
        return std::get<bool>(v) == std::get<bool>(o.v);
    case Type::String:
        return std::get<QString>(v) == std::get<QString>(o.v);
    case Type::Date:
        return std::get<QDateTime>(v) == std::get<QDateTime>(o.v);
    case Type::Bytes:
        return std::get<QByteArray>(v) == std::get<QByteArray>(o.v);
    case Type::List:
        // Lists, and records below, are equal only if both handles share the same data; equal
        // contents do not count.
        return std::get<::List>(v).isSame(std::get<::List>(o.v));
    case Type::Record:
        return std::get<::Record>(v).isSame(std::get<::Record>(o.v));
    default:
        return false;
    }
}

bool Value::looseEquals(const Value &o) const
{
    const bool sameKind = type() == o.type() || (isNumber() && o.isNumber());
    if (sameKind)
        return strictEquals(o);
    // Null and undefined equal each other and nothing else, not even 0 or an empty text.
    if (isNullish() || o.isNullish())
        return isNullish() && o.isNullish();
    // A bool is turned into a number and compared again. true against "1" becomes 1 against 1 and
    // matches; true against "true" becomes 1 against NaN and does not.
    if (isBool())
        return Value(toNumber()).looseEquals(o);
    if (o.isBool())
        return looseEquals(Value(o.toNumber()));
    const auto primitive = [](const Value &x) {
        return x.isNumber() || x.isString() || x.isDate();
    };
    if ((isNumber() && o.isString()) || (isString() && o.isNumber()))
        return toNumber() == o.toNumber();
    if (isDate() && o.isNumber())
        return toNumber() == o.toNumber();
    if (isNumber() && o.isDate())
        return toNumber() == o.toNumber();
    if (isDate() && o.isString())
        return toString() == o.toString();
    if (isString() && o.isDate())
        return toString() == o.toString();
    // A list, record or bytes against a number or text: compare its text form.
    if ((isList() || isRecord() || isBytes()) && primitive(o))
        return Value(toString()).looseEquals(o);
    if (primitive(*this) && (o.isList() || o.isRecord() || o.isBytes()))
        return looseEquals(Value(o.toString()));
    return false;
}

namespace {

struct CopyState
{
    // Maps the data of each source list or record to its copy. A part found at two places is
    // copied once, and the copies share it as the originals do.
    QHash<const void *, Value> done;
    QSet<const void *> open; // being copied: met again, the copy closes a cycle
    QList<Value> cycles;
    bool keepUid = false;
};

Value deepCopyOf(const Value &value, CopyState &state)
{
    if (value.isList()) {
        const List src = value.toList();
        if (auto it = state.done.constFind(src.data()); it != state.done.constEnd()) {
            if (state.open.contains(src.data()))
                state.cycles.append(*it);
            return *it;
        }
        List copy = src.isObservable() ? List::observable() : List();
        // Entered before the items are copied, because an item may lead back here and must then
        // find the copy, even an unfinished one. For a list that contains itself, the copy ends up
        // containing itself.
        state.done.insert(src.data(), copy);
        state.open.insert(src.data());
        QList<Value> items;
        items.reserve(src.sourceLength());
        for (const Value &item : src.source())
            items.append(deepCopyOf(item, state));
        // The data is written directly, without a signal for each item. The filter and sort order
        // are put in place next, and refresh() then builds the view from all three in one go.
        copy.data()->items = items;
        copy.data()->sortOrder = src.data()->sortOrder;
        copy.data()->filter = src.data()->filter;
        copy.refresh();
        state.open.remove(src.data());
        return copy;
    }
    if (value.isRecord()) {
        const Record src = value.toRecord();
        if (auto it = state.done.constFind(src.data()); it != state.done.constEnd()) {
            if (state.open.contains(src.data()))
                state.cycles.append(*it);
            return *it;
        }
        Record copy = src.isObservable() ? Record::observable() : Record();
        copy.setClassName(src.className());
        // uid() gives the source an id if it had none, so the source and the copy carry the same
        // one afterwards.
        if (state.keepUid)
            copy.setUid(src.uid());
        state.done.insert(src.data(), copy);
        state.open.insert(src.data());
        // put() keeps the order of the keys and reports no change.
        for (const QString &key : src.keys())
            copy.data()->put(key, deepCopyOf(src.value(key), state));
        state.open.remove(src.data());
        return copy;
    }
    return value;
}

QVariant toVariantOf(const Value &value, WriteBudget &budget)
{
    // The value that breaks the budget is written as null. The loops around it then see cut and
    // stop, so what follows is missing, not null.
    if (!budget.take(budget.textCost(value)))
        return QVariant::fromValue(nullptr);
    switch (value.type()) {
    case Value::Type::Undefined:
        return QVariant();
    case Value::Type::Null:
        return QVariant::fromValue(nullptr);
    case Value::Type::Bool:
        return value.toBool();
    case Value::Type::Int:
        return value.toInt();
    case Value::Type::Double:
        return value.toNumber();
    case Value::Type::String:
        return value.toString();
    case Value::Type::Date:
        return value.toDate();
    case Value::Type::Bytes:
        return value.toBytes();
    case Value::Type::List: {
        const List list = value.toList();
        // A cycle, or a list too deep to enter, leaves a null in its place.
        if (!budget.enter(list.data()))
            return QVariant::fromValue(nullptr);
        QVariantList out;
        const ListData *d = list.data();
        for (int i = 0, n = d->shownLength(); i < n && !budget.cut; ++i)
            out.append(toVariantOf(d->items.at(d->storedIndex(i)), budget));
        budget.leave();
        return out;
    }
    case Value::Type::Record: {
        const Record rec = value.toRecord();
        if (!budget.enter(rec.data()))
            return QVariant::fromValue(nullptr);
        // The map sorts by key, so the record's own field order is lost.
        QVariantMap out;
        for (const auto &e : std::as_const(rec.data()->entries)) {
            if (budget.cut)
                break;
            out.insert(e.first, toVariantOf(e.second, budget));
        }
        budget.leave();
        return out;
    }
    }
    return QVariant();
}

QJsonValue toJsonOf(const Value &value, WriteBudget &budget)
{
    if (!budget.take(budget.textCost(value)))
        return QJsonValue(QJsonValue::Null);
    switch (value.type()) {
    case Value::Type::Undefined:
        return QJsonValue(QJsonValue::Undefined);
    case Value::Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Value::Type::Bool:
        return value.toBool();
    case Value::Type::Int:
        return value.toInt();
    case Value::Type::Double: {
        const double d = value.toNumber();
        // JSON has no NaN or infinity, so both are written as null.
        return std::isfinite(d) ? QJsonValue(d) : QJsonValue(QJsonValue::Null);
    }
    case Value::Type::String:
        return value.toString();
    case Value::Type::Date:
        return value.toDate().toUTC().toString(Qt::ISODateWithMs);
    case Value::Type::Bytes:
        // Base64 text comes back from fromJson() as a plain string, so bytes do not survive the
        // round trip as bytes.
        return QString::fromLatin1(value.toBytes().toBase64());
    case Value::Type::List: {
        const List list = value.toList();
        if (!budget.enter(list.data()))
            return QJsonValue(QJsonValue::Null);
        QJsonArray out;
        const ListData *d = list.data();
        for (int i = 0, n = d->shownLength(); i < n && !budget.cut; ++i) {
            const QJsonValue j = toJsonOf(d->items.at(d->storedIndex(i)), budget);
            // Dropping an undefined item would shift the ones behind it, so it is written as null
            // to keep their positions. In a record the field is simply left out.
            out.append(j.isUndefined() ? QJsonValue(QJsonValue::Null) : j);
        }
        budget.leave();
        return out;
    }
    case Value::Type::Record: {
        const Record rec = value.toRecord();
        if (!budget.enter(rec.data()))
            return QJsonValue(QJsonValue::Null);
        QJsonObject out;
        for (const auto &e : std::as_const(rec.data()->entries)) {
            if (budget.cut)
                break;
            const QJsonValue j = toJsonOf(e.second, budget);
            if (!j.isUndefined())
                out.insert(e.first, j);
        }
        budget.leave();
        return out;
    }
    }
    return QJsonValue();
}

} // namespace

// Copies everything reachable, including stored items that a filter hides. Copies that close a
// cycle hold one another and would not be freed by counting alone, so they are registered with the
// collector. This waits until the copy is complete, as registering can start a pass.
Value Value::deepCopy(bool keepUid) const
{
    CopyState state;
    state.keepUid = keepUid;
    Value copy = deepCopyOf(*this, state);
    for (const Value &c : std::as_const(state.cycles))
        ValueCycles::addCandidate(c);
    return copy;
}

QVariant Value::toVariant() const
{
    WriteBudget budget;
    return toVariantOf(*this, budget);
}

namespace {

// Reading what QML and Qt hand over. JavaScript values are walked here rather than by
// QJSValue::toVariant(), which recurses once per level (a deep graph overflows the stack), writes
// a shared part out again at each place, hands a function back as a QJSValue that converts to
// itself again, and crashes on a symbol. The walk keeps what that conversion gives for
// everything else: a record's fields in key order, an array's holes as undefined, a cycle closed
// by an empty list or record. A function or a symbol reads as undefined; in a record its field
// is left out, as JSON does. The walk stops, with a warning, at the writers' limits: depth
// MaxWrittenDepth (deeper lists and records read as null) and MaxWrittenSize (each value costs
// WrittenValueCost; what is left reads as null).
struct ReadBudget
{
    Spending spending;
    int depth = 0;
    bool cut = false;
    bool cycleSeen = false;
    // Qt's own lists and maps are not tracked here, because they hold their contents by value and
    // cannot contain themselves.
    QList<QJSValue> path; // the JS arrays and objects being read, to cut cycles
    QJSValue keysOf;      // Object.keys, from the first object that reaches it

    bool take()
    {
        // Like the writers' charge, a refusal is lasting and also uses up a shared allowance.
        qsizetype &left = *spending.left;
        if (cut || left < Value::WrittenValueCost) {
            if (!cut)
                spending.warn("Value: a value too large to read whole was cut");
            cut = true;
            left = 0;
            return false;
        }
        left -= Value::WrittenValueCost;
        return true;
    }
    // A true result has raised depth and the caller must lower it again. A refusal ends the whole
    // reading, not just this branch.
    bool deeper()
    {
        if (depth < Value::MaxWrittenDepth) {
            ++depth;
            return true;
        }
        if (!cut)
            qCWarning(lcValue, "Value: a value nested deeper than %d levels was cut",
                      Value::MaxWrittenDepth);
        cut = true;
        *spending.left = 0;
        return false;
    }
    // Compares with each object now being read, by identity. An object met again outside its own
    // contents is not a cycle and is read a second time.
    bool onPath(const QJSValue &js)
    {
        for (const QJSValue &p : std::as_const(path)) {
            if (p.strictlyEquals(js)) {
                if (!cycleSeen)
                    qCWarning(lcValue,
                              "Value: a value that refers to itself was cut where it does");
                cycleSeen = true;
                return true;
            }
        }
        return false;
    }
    QStringList keys(const QJSValue &object)
    {
        if (!keysOf.isCallable()) {
            // Climbs to the end of the prototype chain, where Object.prototype normally sits, and
            // takes keys from its constructor. That way no engine has to be passed in. The
            // function is kept for the objects that follow.
            QJSValue root = object.prototype();
            while (root.prototype().isObject())
                root = root.prototype();
            if (root.isObject())
                keysOf =
                    root.property(QStringLiteral("constructor")).property(QStringLiteral("keys"));
        }
        QStringList out;
        if (keysOf.isCallable()) {
            const QJSValue names = keysOf.call({object});
            const quint32 n = names.property(QStringLiteral("length")).toUInt();
            for (quint32 i = 0; i < n; ++i)
                out.append(names.property(i).toString());
        } else {
            // No prototype to find Object.keys on (Object.create(null)): its own properties.
            QJSValueIterator it(object);
            while (it.hasNext()) {
                it.next();
                out.append(it.name());
            }
        }
        return out;
    }
};

// skip is set to true for a function or a symbol and is not reset to false, so callers start with
// a fresh false for each value.
Value readVariant(const QVariant &variant, ReadBudget &budget, bool *skip);
Value convertVariant(const QVariant &variant, ReadBudget &budget, bool *skip);

// Every value read costs WrittenValueCost, scalars and skipped functions too: a list of many
// numbers shared many times over blows up as surely as shared records do.
Value readJs(const QJSValue &js, ReadBudget &budget, bool *skip)
{
    if (!budget.take())
        return Value::null();
    // Tested before isObject(), because a function is an object too and would be read field by
    // field.
    if (js.isCallable()) {
        *skip = true;
        return Value();
    }
    if (js.isUndefined())
        return Value();
    if (js.isArray()) {
        if (!budget.deeper())
            return Value::null();
        List out;
        // For an array inside itself the empty list is returned. depth was raised before this test
        // and so is lowered on both ways out.
        if (!budget.onPath(js)) {
            budget.path.append(js);
            const quint32 n = js.property(QStringLiteral("length")).toUInt();
            for (quint32 i = 0; i < n && !budget.cut; ++i) {
                // Ignored on purpose: a function in an array stays as undefined, so the items
                // behind it keep their index.
                bool left = false;
                out.append(readJs(js.property(i), budget, &left));
            }
            budget.path.removeLast();
        }
        --budget.depth;
        return out;
    }
    if (js.isObject()) {
        // Dates, regular expressions, URLs, array buffers and wrapped objects or variants are
        // Qt's to convert; what stays a QJSValue is an object to read field by field.
        const QVariant held = js.toVariant(QJSValue::RetainJSObjects);
        if (held.metaType() != QMetaType::fromType<QJSValue>())
            return convertVariant(held, budget, skip);
        if (!budget.deeper())
            return Value::null();
        Record out;
        if (!budget.onPath(js)) {
            budget.path.append(js);
            // The map puts the fields in key order before they enter the record, which itself
            // keeps the order in which they are set.
            QMap<QString, Value> fields;
            for (const QString &key : budget.keys(js)) {
                if (budget.cut)
                    break;
                bool leftOut = false;
                const Value v = readJs(js.property(key), budget, &leftOut);
                if (!leftOut)
                    fields.insert(key, v);
            }
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                out.set(it.key(), it.value());
            budget.path.removeLast();
        }
        --budget.depth;
        return out;
    }
    // The value was charged at the top of this function, so this goes to convertVariant() and not
    // to readVariant(), which would charge again.
    if (js.isNull() || js.isBool() || js.isNumber() || js.isString())
        return convertVariant(js.toVariant(QJSValue::RetainJSObjects), budget, skip);
    // A symbol: nothing a value can hold.
    *skip = true;
    return Value();
}

Value readVariant(const QVariant &variant, ReadBudget &budget, bool *skip)
{
    // readJs() charges for itself, so it is called before the charge below.
    if (variant.metaType() == QMetaType::fromType<QJSValue>())
        return readJs(variant.value<QJSValue>(), budget, skip);
    if (!budget.take())
        return Value::null();
    return convertVariant(variant, budget, skip);
}

// A value already paid for.
Value convertVariant(const QVariant &variant, ReadBudget &budget, bool *skip)
{
    if (!variant.isValid())
        return Value();
    const int id = variant.metaType().id();
    // A Value inside a variant is handed back as it is, still sharing its data, and costs one
    // value however large it is.
    if (id == qMetaTypeId<Value>())
        return variant.value<Value>();
    if (id == qMetaTypeId<QJSValue>())
        return readJs(variant.value<QJSValue>(), budget, skip);
    switch (id) {
    case QMetaType::Nullptr:
        return Value::null();
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return variant.toInt();
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // The qint64 constructor decides between int and double, so the size of the number counts
        // and not its C++ type.
        return Value(variant.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return variant.toDouble();
    case QMetaType::QString:
        return variant.toString();
    case QMetaType::QDateTime:
        return variant.toDateTime();
    case QMetaType::QDate:
        // A date without a time becomes the first moment of that day in local time.
        return variant.toDate().startOfDay();
    case QMetaType::QByteArray:
        return Value::bytes(variant.toByteArray());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        if (!budget.deeper())
            return Value::null();
        List out;
        for (const QVariant &item : variant.toList()) {
            if (budget.cut)
                break;
            bool left = false;
            out.append(readVariant(item, budget, &left));
        }
        --budget.depth;
        return out;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        if (!budget.deeper())
            return Value::null();
        Record out;
        // Reads a map in key order and a hash in whatever order it has, so the fields of a record
        // made from a hash come in no set order.
        const auto read = [&](const auto &map) {
            for (auto it = map.cbegin(); it != map.cend() && !budget.cut; ++it) {
                bool leftOut = false;
                const Value v = readVariant(it.value(), budget, &leftOut);
                if (!leftOut)
                    out.set(it.key(), v);
            }
        };
        if (id == QMetaType::QVariantMap)
            read(variant.toMap());
        else
            read(variant.toHash());
        --budget.depth;
        return out;
    }
    default:
        break;
    }
    // Other types that Qt can write as text, such as QUrl, become strings; the rest are read as
    // undefined.
    if (variant.canConvert<QString>())
        return variant.toString();
    return Value();
}

} // namespace

Value Value::fromVariant(const QVariant &variant)
{
    ReadBudget budget;
    bool leftOut = false;
    // At the top there is nothing to leave a function out of, so the flag is ignored and the
    // result is undefined.
    return readVariant(variant, budget, &leftOut);
}

QJsonValue Value::toJson() const
{
    WriteBudget budget;
    return toJsonOf(*this, budget);
}

Value Value::fromJson(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Null:
        return Value::null();
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double: {
        const double d = json.toDouble();
        // JSON has one number type, so a whole number in this range becomes an int: 5.0 is read as
        // 5, while 2.5 and 2147483648 stay doubles.
        if (d == std::trunc(d) && std::fabs(d) <= 2147483647.0)
            return int(d);
        return d;
    }
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array: {
        List out;
        for (const QJsonValue &item : json.toArray())
            out.append(fromJson(item));
        return out;
    }
    case QJsonValue::Object: {
        Record out;
        const QJsonObject obj = json.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            out.set(it.key(), fromJson(it.value()));
        return out;
    }
    case QJsonValue::Undefined:
        return Value();
    }
    return Value();
}

QByteArray Value::toJsonText() const
{
    const QJsonValue j = toJson();
    if (j.isObject())
        return QJsonDocument(j.toObject()).toJson(QJsonDocument::Compact);
    if (j.isArray())
        return QJsonDocument(j.toArray()).toJson(QJsonDocument::Compact);
    // A scalar: wrap it to borrow the writer's escaping, then unwrap.
    QByteArray text = QJsonDocument(QJsonArray{j}).toJson(QJsonDocument::Compact);
    // Takes off the two brackets: the text "a" is written as ["a"] and leaves "a" with its quotes.
    return text.mid(1, text.size() - 2);
}

// A JSON null gives null and a failure gives undefined, so the two can be told apart even without
// error. On success error is cleared, so text from an earlier call does not linger.
Value Value::fromJsonText(const QByteArray &text, QString *error)
{
    QJsonParseError err;
    // Wrapping lets scalars through the document parser too.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "]", &err);
    // The brackets would let several values pass as one array, or none at all: "1,2" gives two
    // items and empty text gives zero. Hence the check for exactly one.
    if (err.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
        if (error)
            *error = err.error != QJsonParseError::NoError ? err.errorString()
                                                           : QStringLiteral("not one JSON value");
        return Value();
    }
    if (error)
        error->clear();
    return fromJson(doc.array().at(0));
}
