#pragma once

// The server's log lines of one turn of its loop go out in few writes: while a batch lives,
// lines wait in memory, and they are written together when the outermost batch ends or
// flushServerLog() is called. An error line writes what waits before itself, then ends the
// program.
class ServerLogBatch {
  public:
    ServerLogBatch();
    ~ServerLogBatch();
    ServerLogBatch(const ServerLogBatch&) = delete;
    ServerLogBatch& operator=(const ServerLogBatch&) = delete;
};

// Writes the lines held so far; a batch goes on holding what comes after.
void flushServerLog();
