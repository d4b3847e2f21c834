/*
 * Turns paths into students, each with the files found under its path. Entries are gathered first,
 * reduced to one for each file or folder, and then walked one student at a time. Two questions are
 * kept apart: whether two entries are the same thing is told by device and inode, and where a link
 * leads is told by resolved paths. Folders that cannot be read and links that deserve a remark are
 * recorded on the Student, and the walk goes on.
 */
#include "files/class_walk.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace ClassWalk {
namespace {

namespace fs = std::filesystem;
using FileId = std::pair<dev_t, ino_t>;

// The status has to come from stat, not lstat: a symbolic link then has the identity of what it
// leads to, as a hard link has anyway.
FileId idOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// The path with every link and "." or ".." resolved, or nothing when it leads nowhere.
std::optional<std::string> resolved(const fs::path& path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
    return std::string(buffer);
}

// a is b or a folder inside it.
bool within(std::string_view a, std::string_view b)
{
    // "/" already ends in the slash that the general test looks for behind b, so it needs its own
    // case.
    if (b == "/") return true;
    // The slash after the prefix keeps "/class/annabel" from counting as inside "/class/anna".
    return a == b || (a.size() > b.size() && a.substr(0, b.size()) == b && a[b.size()] == '/');
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The entries of a folder, sorted by their bytes, or the system's reason it cannot be read.
std::optional<std::string> namesIn(const fs::path& folder, std::vector<std::string>& names)
{
    DIR* stream = ::opendir(folder.c_str());
    if (stream == nullptr) return std::string(std::strerror(errno));
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call because the work in the loop may set it too.
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    // Kept before closedir, which can change errno.
    const int error = errno;
    ::closedir(stream);
    if (error != 0) return std::string(std::strerror(error));
    // readdir gives no fixed order. Sorting also settles which of two names for the same file is
    // listed.
    std::sort(names.begin(), names.end());
    return std::nullopt;
}

// Where the students of a class are, resolved, to tell where a link leads.
struct ClassPlaces {
    // Empty when the paths have no common parent or it cannot be resolved.
    std::optional<std::string> classFolder;                   // the folder given, or the one all paths are in
    // Students who are single files have no entry here.
    std::vector<std::pair<std::string, std::string>> roots;   // each student's folder resolved, and its name
    std::set<FileId> excluded;
};

// Walks one student's folder depth first and fills the Student it was given. The references mean
// that places and student have to outlive the walk. Each student gets a new walk with its own seen
// sets, so a file outside the class that two students link to is listed for both.
class StudentWalk {
public:
    StudentWalk(const ClassPlaces& places, Student& student, std::string shownRoot)
        : places_(places), student_(student), shownRoot_(std::move(shownRoot))
    {
    }

    // relative is the path below the student's folder and empty for that folder itself. real is
    // the resolved path; after a followed link it is the link's target, so links further down are
    // judged from where they really stand.
    void enter(const fs::path& folder, const std::string& relative, const std::string& real, const struct stat& status)
    {
        // A folder reached a second time is left at once, which ends loops and keeps its files
        // from being gone through twice.
        if (!folders_.insert(idOf(status)).second) return;
        std::vector<std::string> names;
        if (const auto reason = namesIn(folder, names)) {
            unopened(relative, "opened", *reason);
            return;
        }
        bool searchFailed = false;
        for (const std::string& name : names) {
            const fs::path path = folder / name;
            const std::string inside = relative.empty() ? name : relative + "/" + name;
            struct stat link {};
            struct stat entry {};
            // lstat describes the entry itself and stat what it leads to. When lstat fails, stat
            // is not called, so errno belongs to the call that failed.
            if (::lstat(path.c_str(), &link) != 0 || ::stat(path.c_str(), &entry) != 0) {
                const int error = errno;
                // A folder that may be listed but not searched fails for each of its entries; the
                // flag turns fifty such failures into one message.
                if (error == EACCES && !searchFailed) {
                    searchFailed = true;
                    unopened(relative, "searched", std::strerror(error));
                }
                continue;  // a link that leads nowhere
            }
            // Tested before links are judged, so a link to an excluded file is dropped without a
            // note.
            if (places_.excluded.count(idOf(entry)) != 0) continue;
            std::string where = real + "/" + name;
            if (S_ISLNK(link.st_mode)) {
                const auto target = resolved(path);
                if (!target || !followed(*target, real)) continue;
                where = *target;
            }
            if (S_ISDIR(entry.st_mode)) {
                enter(path, inside, where, entry);
            } else if (files_.insert(idOf(entry)).second) {
                student_.files.push_back({path, inside, shownRoot_ + "/" + inside});
            }
        }
    }

private:
    // An empty relative means the student's own folder, which also sets the flag on the Student.
    void unopened(const std::string& relative, const char* what, const std::string& reason)
    {
        const std::string shown = relative.empty() ? student_.name : student_.name + "/" + relative;
        student_.unopened.push_back("the folder " + inQuotes(shown) + " cannot be " + what + ": " + reason);
        if (relative.empty()) student_.ownFolderUnopened = true;
    }

    // Equal texts are kept once: twenty links out of the class folder leave one note.
    void note(std::string text)
    {
        if (std::find(student_.notes.begin(), student_.notes.end(), text) == student_.notes.end()) {
            student_.notes.push_back(std::move(text));
        }
    }

    // Whether a link found in the folder real, leading to target, is followed.
    bool followed(const std::string& target, const std::string& real)
    {
        // This comes before the test for the student's own folder, which would accept a link from
        // "/class/anna/hw" back to "/class/anna".
        if (within(real, target)) {  // back to a folder above it, or to itself
            note("link into " + placeOf(target));
            return false;
        }
        const std::string& own = ownRoot();
        if (within(target, own)) return true;
        // Roots are compared apart from the class folder because a student's entry may be a link,
        // with its root somewhere else.
        for (const auto& [root, name] : places_.roots) {
            if (root != own && within(target, root)) {
                note("link into " + placeOf(target));
                return false;
            }
        }
        // Catches what lies in the class folder but under no student's root, such as the file of a
        // student who handed in a single file.
        if (places_.classFolder && within(target, *places_.classFolder)) {
            note("link into " + placeOf(target));
            return false;
        }
        // Unlike the cases above, this link is followed; the note only tells that files came from
        // elsewhere.
        note("outside the class folder");
        return true;
    }

    const std::string& ownRoot() const
    {
        for (const auto& [root, name] : places_.roots) {
            if (name == student_.name) return root;
        }
        static const std::string none;
        return none;
    }

    // A resolved folder as the teacher knows it: relative to the class folder, or as it is.
    std::string placeOf(const std::string& target) const
    {
        if (places_.classFolder && target == *places_.classFolder) return "the class folder";
        if (places_.classFolder && within(target, *places_.classFolder)) {
            // Cuts off the class folder and the slash after it: "/class/bob/x" becomes "bob/x".
            // For "/" the slash is already part of its length.
            return inQuotes(target.substr(places_.classFolder->size() + (*places_.classFolder == "/" ? 0 : 1)));
        }
        return inQuotes(target);
    }

    const ClassPlaces& places_;
    Student& student_;
    std::string shownRoot_;
    std::set<FileId> folders_;
    std::set<FileId> files_;
};

// An entry that is a student: its name, its path, and how it is shown.
struct Entry {
    std::string name;
    fs::path path;
    std::string shown;
    bool isLink = false;
    struct stat status {};
};

std::string nameOf(const fs::path& path)
{
    // "class/anna/" has an empty filename, so the name comes from its parent path, "anna". "." and
    // ".." say nothing until resolved, and "/" has no name even then and is shown as it is.
    fs::path name = path.lexically_normal().filename();
    if (name.empty()) name = path.lexically_normal().parent_path().filename();
    if (name.empty() || name == "." || name == "..") {
        if (const auto real = resolved(path)) name = fs::path(*real).filename();
    }
    return name.empty() ? path.string() : name.string();
}

std::string shownOf(const fs::path& path)
{
    std::string shown = path.string();
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return shown;
}

std::vector<Entry> entriesOf(const std::vector<fs::path>& paths, const std::set<FileId>& excluded,
                             std::optional<std::string>& classFolder)
{
    std::vector<Entry> entries;
    const auto add = [&](std::string name, const fs::path& path, std::string shown) {
        Entry entry{std::move(name), path, std::move(shown)};
        struct stat link {};
        if (::stat(path.c_str(), &entry.status) != 0) return;
        if (excluded.count(idOf(entry.status)) != 0) return;
        entry.isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        entries.push_back(std::move(entry));
    };
    struct stat status {};
    // A single folder is taken as the class and its entries as the students. A single file, or
    // several paths, are the students themselves.
    if (paths.size() == 1 && ::stat(paths[0].c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        classFolder = resolved(paths[0]);
        std::vector<std::string> names;
        if (namesIn(paths[0], names)) return entries;
        for (const std::string& name : names) {
            if (name.front() != '.') add(name, paths[0] / name, name);  // .DS_Store and the like are no students
        }
        return entries;
    }
    std::optional<std::string> parent;
    bool shared = true;
    for (const fs::path& path : paths) {
        // For "anna.txt" the parent path is empty, and the added "." turns it into the current
        // folder. "class/anna/" has no filename, so its parent is reached through "..".
        const auto real = resolved(path.lexically_normal().has_filename() ? path.lexically_normal().parent_path() / "."
                                                                          : path / "..");
        // One path with another parent, or with one that cannot be resolved, is enough to leave
        // classFolder empty.
        if (!real || (parent && *parent != *real)) shared = false;
        if (!parent && real) parent = real;
        add(nameOf(path), path, shownOf(path));
    }
    if (shared) classFolder = parent;
    return entries;
}

}  // namespace

// Compares without regard to ASCII case and falls back to the bytes on a tie: "anna" comes before
// "Bob", and "Anna" before "anna". Different names therefore never count as equal, and the sorted
// order is fixed.
bool studentOrder(std::string_view a, std::string_view b)
{
    const auto folded = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return static_cast<unsigned char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    };
    const auto less = [&](char x, char y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)) return false;
    return a < b;
}

namespace {

// One student a file or folder, however many entries lead to it: the entry that is no link first.
std::vector<Entry> oneEntryEach(std::vector<Entry> entries)
{
    // Entries that are no links go first so that they survive the filter below: if "abc" links to
    // "zoe", the student is "zoe".
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isLink != b.isLink) return !a.isLink;
        return studentOrder(a.name, b.name);
    });
    std::set<FileId> seen;
    std::vector<Entry> unique;
    for (Entry& entry : entries) {
        if (seen.insert(idOf(entry.status)).second) unique.push_back(std::move(entry));
    }
    // The order above put links last, so the survivors are sorted again by name alone.
    std::sort(unique.begin(), unique.end(), [](const Entry& a, const Entry& b) { return studentOrder(a.name, b.name); });
    return unique;
}

Student studentOf(const Entry& entry, const ClassPlaces& places)
{
    Student student;
    student.name = entry.name;
    student.path = entry.path;
    student.folder = S_ISDIR(entry.status.st_mode);
    if (!student.folder) {
        student.files.push_back({entry.path, entry.name, entry.shown});
        return student;
    }
    const auto real = resolved(entry.path).value_or(entry.path.string());
    // Walking a link to the class folder, or to a folder above it, would collect the whole class
    // as one student's work; the student keeps the note and no files.
    if (places.classFolder && within(*places.classFolder, real)) {
        student.notes.push_back("link into the class folder");
        return student;
    }
    StudentWalk walk(places, student, entry.shown);
    walk.enter(entry.path, "", real, entry.status);
    return student;
}

}  // namespace

std::vector<Student> studentsOf(const std::vector<fs::path>& paths, const std::vector<fs::path>& excluded)
{
    ClassPlaces places;
    for (const fs::path& path : excluded) {
        struct stat status {};
        // Excluded by identity, so another path to the same file is left out too. A path that does
        // not exist has no identity and excludes nothing.
        if (::stat(path.c_str(), &status) == 0) places.excluded.insert(idOf(status));
    }
    const std::vector<Entry> entries = oneEntryEach(entriesOf(paths, places.excluded, places.classFolder));
    // All roots have to be known before the first walk: a link in the first student's folder may
    // lead into the last one's.
    for (const Entry& entry : entries) {
        if (!S_ISDIR(entry.status.st_mode)) continue;
        if (const auto real = resolved(entry.path)) places.roots.emplace_back(*real, entry.name);
    }
    std::vector<Student> students;
    for (const Entry& entry : entries) students.push_back(studentOf(entry, places));
    return students;
}

}  // namespace ClassWalk
