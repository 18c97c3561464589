/*
 * Replaces four Lua globals that compile or run script code and checks the code before the engine
 * parses it. Files pass through loadScriptFile, where readScriptFile judges path, type and size;
 * texts and reader functions are checked in loadString and nextPiece. Every route ends in a status
 * and one value on the stack, the chunk or the reason, which loadResult turns into what the script
 * receives, while doFile raises the reason or runs the chunk.
 */
#include "game/script/script_loader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "common/file_util.h"
#include "game/script/script_call.h"

namespace {

const char precompiledMark = '\033';
const char* const dataFolder = "data";

std::string precompiled(const std::string& name) {
    return name + ": precompiled chunks are not loaded";
}

std::string tooLarge(const std::string& name) {
    // The shift turns bytes into MiB: 1048576 >> 20 is 1.
    return name + ": larger than the " + std::to_string(largestChunk >> 20) +
           " MiB a script may have";
}

// The content of a file that scripts may load, or the reason why not (in `problem`).
std::optional<std::string> readScriptFile(const std::string& name, std::string& problem) {
    const std::optional<std::string> real = realPath(name);
    if (!real) {
        problem = "cannot open " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const std::optional<std::string> data = realPath(dataFolder);
    // The slash is part of the comparison, so a neighbour sharing the prefix stays out: with data
    // at /game/data, the file /game/data2/a.lua yields "/game/data2" against "/game/data/".
    if (!data || real->compare(0, data->size() + 1, *data + "/") != 0) {
        problem = "cannot open " + name + ": only files in the game folder's data/ are loaded";
        return std::nullopt;
    }
    // A regular file is read without waiting, and its size is known before.
    struct stat info {};
    if (::stat(real->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "cannot open " + name + ": not a regular file";
        return std::nullopt;
    }
    std::string content;
    // A file already over the limit is not read at all; content stays empty and the size test
    // below refuses it.
    if (static_cast<std::size_t>(info.st_size) <= largestChunk && !readWholeFile(*real, content)) {
        problem = "cannot read " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Also when it grew after the look at its size.
    if (static_cast<std::size_t>(info.st_size) > largestChunk || content.size() > largestChunk) {
        problem = tooLarge(name);
        return std::nullopt;
    }
    return content;
}

// Leaves the reason on the stack just as the engine's own loaders leave theirs, so callers treat
// both kinds of failure alike.
int refuse(lua_State* state, const std::string& reason) {
    lua_pushlstring(state, reason.data(), reason.size());
    return LUA_ERRFILE;
}

// What loadstring and loadfile return: the chunk, or nil and the reason.
int loadResult(lua_State* state, int status) {
    if (status == 0) {
        return 1;
    }
    lua_pushnil(state);
    // Moves nil below the reason, since a script expects nil first.
    lua_insert(state, -2);
    return 2;
}

// The name a chunk of `loader` is known by in its errors: the name given, else the function's.
std::string chunkOf(lua_State* state, int index, const char* loader) {
    // luaL_optstring must have accepted this index before, as both callers see to; otherwise
    // lua_tostring could give null here.
    return lua_isnoneornil(state, index) ? std::string(loader) : lua_tostring(state, index);
}

int loadString(lua_State* state) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    // Without a name the source itself names the chunk, as in Lua. The refusals below use chunkOf
    // instead, which keeps a long or binary source out of the message.
    const char* chunkName = luaL_optstring(state, 2, text);
    if (length > 0 && text[0] == precompiledMark) {
        return loadResult(state, refuse(state, precompiled(chunkOf(state, 2, "loadstring"))));
    }
    if (length > largestChunk) {
        return loadResult(state, refuse(state, tooLarge(chunkOf(state, 2, "loadstring"))));
    }
    const int status = luaL_loadbuffer(state, text, length, chunkName);
    // Parsing executes no script instructions, so the time it took shows only on the clock.
    lookAtTheClock(state);
    return loadResult(state, status);
}

// What load hands the engine: the pieces of the script's reader function (at stack index 1),
// each kept at index 3 while the engine reads it.
struct Pieces {
    std::string name;
    // Bytes taken so far; while it is 0, the next piece with content is still the start of the
    // chunk.
    std::size_t read = 0;
};

const char* nextPiece(lua_State* state, void* data, std::size_t* size) {
    Pieces& pieces = *static_cast<Pieces*>(data);
    luaL_checkstack(state, 2, "too many nested functions");
    lua_pushvalue(state, 1);
    lua_call(state, 0, 1);
    if (lua_isnil(state, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(state, -1)) {
        luaL_error(state, "reader function must return a string");
    }
    // This also brings the stack back to its height before the call. A number becomes text in that
    // slot, and the pointer stays valid until the next piece replaces it.
    lua_replace(state, 3);
    const char* piece = lua_tolstring(state, 3, size);
    std::string refused;
    // Only the first byte of the whole chunk can be the mark. Otherwise the second condition adds
    // the piece to the total while testing it: pieces of 600000 and 500000 bytes make 1100000,
    // over 1048576, so the second is refused.
    if (pieces.read == 0 && *size > 0 && piece[0] == precompiledMark) {
        refused = precompiled(pieces.name);
    } else if ((pieces.read += *size) > largestChunk) {
        refused = tooLarge(pieces.name);
    }
    if (!refused.empty()) {
        lua_pushlstring(state, refused.data(), refused.size());
        // lua_load runs its reader protected, so this error comes back to load as a status with
        // the reason on the stack.
        lua_error(state);
    }
    return piece;
}

int load(lua_State* state) {
    luaL_checktype(state, 1, LUA_TFUNCTION);
    const char* chunkName = luaL_optstring(state, 2, "=(load)");
    Pieces pieces{chunkOf(state, 2, "load")};
    // Fixes the layout nextPiece relies on: the reader at 1, and a slot 3 that exists even when
    // the script passed fewer arguments.
    lua_settop(state, 3);
    const int status = lua_load(state, nextPiece, &pieces, chunkName);
    lookAtTheClock(state);
    return loadResult(state, status);
}

int loadFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const int status = loadScriptFile(state, name);
    lookAtTheClock(state);
    return loadResult(state, status);
}

int doFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    // Drops extra arguments, so that after the call everything above the file name is a result and
    // the count is the top minus 1.
    lua_settop(state, 1);
    if (loadScriptFile(state, name) != 0) {
        lua_error(state);
    }
    lookAtTheClock(state);
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - 1;
}

}  // namespace

int loadScriptFile(lua_State* state, const std::string& name) {
    std::string problem;
    const std::optional<std::string> content = readScriptFile(name, problem);
    if (!content) {
        return refuse(state, problem);
    }
    // A first line of "#..." is left out, its line end kept so that lines count as in the file.
    std::size_t start = 0;
    std::size_t code = 0;
    if (!content->empty() && (*content)[0] == '#') {
        start = std::min(content->find('\n'), content->size());
        code = start + 1;
    }
    // The byte after the skipped line is tested, since a mark there would not be the first byte of
    // the file. The bound comes first because code can lie past the end.
    if (code < content->size() && (*content)[code] == precompiledMark) {
        return refuse(state, precompiled(name));
    }
    // The "@" tells Lua that the rest is a file name, to be shown as such in error messages.
    const std::string chunkName = "@" + name;
    return luaL_loadbuffer(state, content->data() + start, content->size() - start,
                           chunkName.c_str());
}

void loadOnlyGameScripts(lua_State* state) {
    const luaL_Reg loaders[] = {{"dofile", doFile},
                                {"loadfile", loadFile},
                                {"loadstring", loadString},
                                {"load", load},
                                {nullptr, nullptr}};
    for (const luaL_Reg* each = loaders; each->name != nullptr; ++each) {
        lua_pushcfunction(state, each->func);
        lua_setglobal(state, each->name);
    }
}
