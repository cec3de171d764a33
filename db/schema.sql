-- The accounting database of one exercise ("MERU" + year + ".FDB"): the tables,
-- columns and procedures this program reads and writes. Character set WIN1252.

CREATE TABLE CADCLI (
  EST CHAR(2),
  MEXER INTEGER,
  CLNT1 VARCHAR(60),
  ENDERE VARCHAR(60),
  CGC VARCHAR(18),
  PCASP CHAR(1),
  BLOQBANCO CHAR(1),
  BLOQNOME VARCHAR(60),
  BLOQMSG VARCHAR(200),
  SIOPS_FONTE CHAR(1),
  SIOPS_VINCULO VARCHAR(10)
);
