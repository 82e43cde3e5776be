/**
 * @fileoverview The names page.js shares with the program's runtime, kept as
 * they are when the optimiser renames the rest of ladder.js: the file-system
 * calls that page.js makes and the fields of their answers it reads.
 * @externs
 */

/** @constructor */
function PageSharedNames() {}
PageSharedNames.prototype.analyzePath;
PageSharedNames.prototype.exists;
PageSharedNames.prototype.syncfs;
PageSharedNames.prototype.writeFile;
PageSharedNames.prototype.readFile;
PageSharedNames.prototype.mkdir;
PageSharedNames.prototype.symlink;
PageSharedNames.prototype.mount;
PageSharedNames.prototype.chdir;
PageSharedNames.prototype.readdir;
PageSharedNames.prototype.isFile;
PageSharedNames.prototype.stat;
PageSharedNames.prototype.mode;
PageSharedNames.prototype.unlink;
