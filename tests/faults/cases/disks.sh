# A system that lists no block device at all: an empty /proc/diskstats and an empty /sys/block.

case_no_block_device() {
    : >"$CASE_DIR/empty-diskstats"
    with_private_mounts "mount --bind '$CASE_DIR/empty-diskstats' /proc/diskstats; mount -t tmpfs -o size=1m none /sys/block"
    launch_traced "${MOUNT_PREFIX[@]}"
    expect_ticking
    expect_opened_again /proc/diskstats 2 "the disk gauge stopped sampling"
    close_expect_clean_exit
}
