#pragma once

#include "platform/ProgramSignals.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process made ready by prepare; work's answer becomes the child's exit
// code, which is returned; -1 when the child did not end normally.
inline int RunInChild(const std::function<void()>& prepare, const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        prepare();
        _exit(work());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs work in a child process whose files cannot grow beyond limit bytes, as on a full disk:
// a write that would cross it fails with EFBIG, through the program's own signal settings (a
// child killed by SIGXFSZ answers -1).
inline int RunOnFullDisk(rlim_t limit, const std::function<int()>& work)
{
    return RunInChild(
        [limit] {
            ProgramSignals::Start();
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        },
        work);
}

// Runs work in a child process whose fsync and fdatasync fail with EIO, as on a device that
// cannot keep what it was given; everything else works.
inline int RunWithFailingSync(const std::function<int()>& work)
{
    return RunInChild(
        [] {
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 1, 0),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
            // Without both the child would run on with a working sync and prove nothing.
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                _exit(126);
        },
        work);
}
